#include "core/tools/xml.h"

#include <memory>
#include <rapidxml/rapidxml.hpp>
#include <string_view>

#include "engine/base/log.h"
#include "engine/io/file_utils.h"

namespace hall {

namespace {

// The parser recurses once per level, so a downloaded text could exhaust the stack. It asks for more
// memory every few hundred nodes: the distance down the stack is checked there.
constexpr std::ptrdiff_t deepest_stack = 256 << 10;
thread_local const char* stack_start = nullptr;
constexpr auto too_deep_for_the_stack = "nested too deeply";

const char* stack_position() { return static_cast<const char*>(__builtin_frame_address(0)); }

void* allocate_within_depth(std::size_t size) {
    if (stack_start - stack_position() > deepest_stack) throw rapidxml::parse_error(too_deep_for_the_stack, nullptr);
    return ::operator new(size);
}

// A manifest lists some thousands of files, with a few attributes each, a few folders deep. Each element and attribute
// costs some hundred bytes while it is read.
constexpr std::size_t largest_text = 16 << 20, most_nodes = 1 << 18;
constexpr int deepest_nesting = 64;

struct too_deep {};

// Every element begins with "<" and every attribute has its "=", however the rest is spelled.
bool is_within_bounds(const std::string& text) {
    if (text.size() > largest_text) return false;
    std::size_t nodes = 0;
    for (const char c : text) nodes += c == '<' || c == '=';
    return nodes <= most_nodes;
}

xml_element converted(const rapidxml::xml_node<>& node, int depth = 1) {
    if (depth > deepest_nesting) throw too_deep{};
    xml_element element{node.name()};
    for (auto* attribute = node.first_attribute(); attribute; attribute = attribute->next_attribute()) {
        element.attributes.emplace(attribute->name(), attribute->value());
    }
    for (auto* child = node.first_node(); child; child = child->next_sibling()) {
        if (child->type() == rapidxml::node_element) element.children.push_back(converted(*child, depth + 1));
    }
    return element;
}

void log_refusal(const std::string& text) {
    engine::log_info("XML text of %zu bytes refused: more than %zu bytes, %zu elements and attributes, or %d levels",
                     text.size(), largest_text, most_nodes, deepest_nesting);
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
        log_refusal(text);
        return {};
    }
    const auto document = std::make_unique<rapidxml::xml_document<>>();
    stack_start = stack_position();
    document->set_allocator(allocate_within_depth, ::operator delete);
    try {
        document->parse<rapidxml::parse_no_data_nodes>(text.data() + start);
    } catch (const rapidxml::parse_error& error) {
        if (std::string_view(error.what()) == too_deep_for_the_stack) log_refusal(text);
        return {};
    }
    if (!document->first_node()) return {};
    try {
        return converted(*document->first_node());
    } catch (const too_deep&) {
        log_refusal(text);
        return {};
    }
}

std::optional<xml_element> read_xml_file(const std::string& path) {
    return parse_xml(FileUtils::instance().read(path).value_or(""));
}

}  // namespace hall
