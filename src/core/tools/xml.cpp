#include "core/tools/xml.h"

#include <memory>
#include <rapidxml/rapidxml.hpp>

#include "engine/base/log.h"
#include "engine/io/file_utils.h"

namespace hall {

namespace {

// The parser recurses once per level, so a downloaded text could exhaust the stack. It asks for more
// memory every few hundred nodes: the distance down the stack is checked there.
constexpr std::ptrdiff_t deepest_stack = 256 << 10;
thread_local const char* stack_start = nullptr;

const char* stack_position() { return static_cast<const char*>(__builtin_frame_address(0)); }

void* allocate_within_depth(std::size_t size) {
    if (stack_start - stack_position() > deepest_stack) throw rapidxml::parse_error("nested too deeply", nullptr);
    return ::operator new(size);
}

// A manifest lists some thousands of files. Each element costs some hundred bytes while it is read.
constexpr std::size_t largest_text = 16 << 20, most_elements = 1 << 18;

bool is_within_bounds(const std::string& text) {
    if (text.size() > largest_text) return false;
    std::size_t elements = 0;
    for (const char c : text) elements += c == '<';
    return elements <= most_elements;
}

xml_element converted(const rapidxml::xml_node<>& node) {
    xml_element element{node.name()};
    for (auto* attribute = node.first_attribute(); attribute; attribute = attribute->next_attribute()) {
        element.attributes.emplace(attribute->name(), attribute->value());
    }
    for (auto* child = node.first_node(); child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_element) element.children.push_back(converted(*child));
    }
    return element;
}

}  // namespace

std::string xml_element::attribute(const std::string& key) const {
    const auto found = attributes.find(key);
    return found == attributes.end() ? std::string() : found->second;
}

std::optional<xml_element> parse_xml(std::string text) {
    const auto start = text.find('<');
    if (start == text.npos) return {};
    if (!is_within_bounds(text)) {
        engine::log_info("XML text of %zu bytes refused: more than %zu bytes or %zu elements", text.size(),
                         largest_text, most_elements);
        return {};
    }
    const auto document = std::make_unique<rapidxml::xml_document<>>();
    stack_start = stack_position();
    document->set_allocator(allocate_within_depth, ::operator delete);
    try {
        document->parse<rapidxml::parse_no_data_nodes>(text.data() + start);
    } catch (const rapidxml::parse_error&) {
        return {};
    }
    if (!document->first_node()) return {};
    return converted(*document->first_node());
}

std::optional<xml_element> read_xml_file(const std::string& path) {
    return parse_xml(FileUtils::instance().read(path).value_or(""));
}

}  // namespace hall
