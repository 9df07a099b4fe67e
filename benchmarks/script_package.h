// The package of the update figures: 1,000 scripts of 4 KB, each in an archive of its own.
#pragma once

#include <string>

#include "support/package_server.h"

namespace bench {

constexpr int script_package = 7, script_count = 1000;

inline std::string script_name(int file) { return std::to_string(file) + ".lua"; }

inline std::string script_text(int file) {
    constexpr std::size_t size = 4096;
    std::string script;
    while (script.size() < size) script += "total = total + " + std::to_string(file * script.size()) + "\n";
    return script;
}

inline void publish_scripts(test::PackageServer& server) {
    std::string elements;
    for (int file = 0; file < script_count; ++file) {
        elements += server.put_file(script_package, script_name(file), script_text(file));
    }
    server.put_manifest(script_package, 1, elements);
}

}  // namespace bench
