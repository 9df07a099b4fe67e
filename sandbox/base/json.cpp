/*
 * Builds, searches, reads and writes JSON values with jsoncpp. Malformed text surfaces as
 * std::invalid_argument from parse_json(), which read_json_file() turns into a std::runtime_error
 * that names the file.
 */
#include "sandbox/base/json.h"

#include <json/reader.h>
#include <json/writer.h>

#include <stdexcept>

#include "sandbox/base/tools.h"

namespace sandbox {

Json::Value object(std::initializer_list<std::pair<const char*, Json::Value>> members) {
    Json::Value result(Json::objectValue);
    // A repeated key keeps its last value.
    for (const auto& [key, value] : members) result[key] = value;
    return result;
}

const Json::Value& find_in(const Json::Value& list, const char* key, const Json::Value& value) {
    for (const auto& element : list) {
        // A member that is missing reads as null, so a null `value` also finds an element without
        // the key.
        if (element[key] == value) return element;
    }
    return Json::Value::nullSingleton();
}

Json::Value parse_json(const std::string& text) {
    const std::unique_ptr<Json::CharReader> reader(Json::CharReaderBuilder().newCharReader());
    Json::Value value;
    std::string error;
    if (!reader->parse(text.data(), text.data() + text.size(), &value, &error)) throw std::invalid_argument(error);
    return value;
}

Json::Value read_json_file(const std::string& path) {
    try {
        return parse_json(read_file(path));
    } catch (const std::invalid_argument& error) {
        throw std::runtime_error(path + ": " + error.what());
    }
}

std::string to_text(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return Json::writeString(builder, value);
}

Json::Value with_texts(Json::Value value, std::string (*change)(const std::string&)) {
    if (value.isString()) return change(value.asString());
    // Numbers, booleans and null have no children and come back as they are; the keys of objects
    // are not changed.
    for (auto& child : value) child = with_texts(std::move(child), change);
    return value;
}

}  // namespace sandbox
