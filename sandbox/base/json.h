// JSON as the sandbox needs it: values written in place, and texts in UTF-8 or GBK.
#pragma once

#include <json/value.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace sandbox {

// object({{"fund_id", 1}, {"fund_count", 500}})
Json::Value object(std::initializer_list<std::pair<const char*, Json::Value>> members);

// The first element of `list` whose member `key` equals `value`; the null value when there is none.
const Json::Value& find_in(const Json::Value& list, const char* key, const Json::Value& value);

Json::Value parse_json(const std::string& text);  // throws
Json::Value read_json_file(const std::string& path);
std::string to_text(const Json::Value& value);  // on one line; bytes above 127 pass unescaped

// A copy in which `change` has replaced each text.
Json::Value with_texts(Json::Value value, std::string (*change)(const std::string&));

}  // namespace sandbox
