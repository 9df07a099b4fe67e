// An XML document as plain elements, for the packaged configuration and the update manifests.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/hall.h"

namespace hall {

struct xml_element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::vector<xml_element> children;

    // Empty when missing.
    std::string attribute(const std::string& key) const;
};

// The document's first element; bytes before the first "<" are skipped. Nothing when the text is malformed.
std::optional<xml_element> parse_xml(std::string text);

// The same for a file, which may be a packaged resource. Main thread.
std::optional<xml_element> read_xml_file(const std::string& path);

}  // namespace hall
