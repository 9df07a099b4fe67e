/*
 * Splits query strings into raw pairs and decodes a value only when it is asked for, so an encoded
 * & or = cannot split it.
 */
#include "sandbox/base/messages.h"

#include <cstdlib>
#include <sstream>

#include "core/tools/tools.h"

namespace sandbox {

std::string Request::text(const std::string& name) const {
    const auto found = query.find(name);
    return found == query.end() ? "" : hall::class_tools::url_decode(found->second);
}

std::int64_t Request::number(const std::string& name) const { return std::atoll(text(name).c_str()); }

std::map<std::string, std::string> split_query(const std::string& query) {
    std::map<std::string, std::string> pairs;
    std::istringstream stream(query);
    for (std::string pair; std::getline(stream, pair, '&');) {
        const auto equals = pair.find('=');
        // "a=b=c" gives a the value "b=c"; a pair without = gets an empty value, and a repeated
        // name keeps its last.
        pairs[pair.substr(0, equals)] = equals == std::string::npos ? "" : pair.substr(equals + 1);
    }
    return pairs;
}

}  // namespace sandbox
