/*
 * Reads, holds and writes JSON values. Incoming text is scanned for its size and nesting before
 * jsoncpp parses it, and the result is converted to a tree of json_value; output goes through
 * json_writer. Texts, elements and members sit in a content block that copies of a value share, so
 * every change has to go through edit_as, which first gives the edited value a block of its own.
 * Readers answer an empty default for a value of the wrong kind, while one made by strict()
 * throws, and its members and elements do the same.
 */
#include "core/tools/json.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "core/tools/tools.h"
#include "engine/base/log.h"
#include "engine/base/text.h"

namespace hall {

// One block serves all three kinds that need storage, and the value's kind tells which field
// counts. The map keeps its names sorted, so objects are written in the order of their names and
// not in that of insertion; std::less<> lets a string_view be looked up without building a string.
struct json_value::content {
    std::string text;
    std::vector<json_value> elements;
    std::map<std::string, json_value, std::less<>> members;
};

// jsoncpp's writers take texts for UTF-8 and lay nested values out differently from what the peers expect.
class json_writer {
public:
    explicit json_writer(bool styled) : m_styled(styled) {}

    // The text gathers in m_text, so one writer serves one value. Only the styled form ends with a
    // line break.
    std::string text_of(const json_value& value) {
        write(value, 0);
        return m_styled ? m_text + '\n' : m_text;
    }

private:
    using kind = json_value::kind;
    static constexpr std::size_t indent_width = 3, right_margin = 74;

    void write(const json_value& value, std::size_t depth) {
        switch (value.m_kind) {
            case kind::null:
            case kind::unparsed: m_text += "null"; break;
            case kind::boolean: m_text += value.m_integer ? "true" : "false"; break;
            case kind::integer: m_text += std::to_string(value.m_integer); break;
            // JSON has no infinity or NaN, so these are written as null.
            case kind::real: m_text += std::isfinite(value.m_real) ? Json::valueToString(value.m_real) : "null"; break;
            case kind::string: write_string(value.m_content->text); break;
            case kind::array: write_array(value.m_content->elements, depth); break;
            case kind::object: write_object(*value.m_content, depth); break;
        }
    }

    void write_string(const std::string& text) {
        // The two texts run in parallel: a line feed is at index 4 of the first, and index 4 of
        // the second is its letter n. Keep them in step when adding one.
        constexpr std::string_view special = "\"\\\b\f\n\r\t", letters = "\"\\bfnrt";
        m_text += '"';
        for (const char byte : text) {
            if (const auto at = special.find(byte); at != special.npos) {
                m_text += {'\\', letters[at]};
            } else if (static_cast<unsigned char>(byte) < ' ') {
                m_text += format("\\u%04X", byte);
            } else {
                m_text += byte;
            }
        }
        m_text += '"';
    }

    void write_object(const json_value::content& object, std::size_t depth) {
        m_text += '{';
        const char* separator = "";
        for (const auto& [name, value] : object.members) {
            m_text += std::exchange(separator, ",");
            start_line(depth + 1);
            write_string(name);
            m_text += m_styled ? " : " : ":";
            write(value, depth + 1);
        }
        // An empty object stays {} in the styled form too, without a line break between the
        // braces.
        if (!object.members.empty()) start_line(depth);
        m_text += '}';
    }

    void write_array(const std::vector<json_value>& elements, std::size_t depth) {
        // An empty array ends here as well when styled, because its one-line form [] always fits.
        if (m_styled && write_on_one_line(elements)) return;
        m_text += '[';
        const char* separator = "";
        for (const auto& element : elements) {
            m_text += std::exchange(separator, ",");
            start_line(depth + 1);
            write(element, depth + 1);
        }
        start_line(depth);
        m_text += ']';
    }

    // Only a short array of plain values fits.
    bool write_on_one_line(const std::vector<json_value>& elements) {
        std::string line;
        for (const auto& element : elements) {
            // Even an empty array or object among the elements puts each element on a line of its
            // own.
            if (element.is_array() || element.is_object()) return false;
            line += (line.empty() ? "[ " : ", ") + element.compact();
        }
        line += line.empty() ? "[]" : " ]";
        // The line is measured without its indentation or the member name before it: 73 bytes
        // still fit, 74 do not. Nothing has been added to m_text yet, so write_array can start
        // over.
        if (line.size() >= right_margin) return false;
        m_text += line;
        return true;
    }

    void start_line(std::size_t depth) {
        if (m_styled) m_text.append(1, '\n').append(depth * indent_width, ' ');
    }

    bool m_styled;
    std::string m_text;
};

namespace {

// Far beyond any reply or configuration (the largest hold some thousands of values, a few levels deep), and far below
// what would exhaust the memory or the stack: each value costs some hundred bytes while it is read.
constexpr std::size_t most_values = 1 << 18;
constexpr int deepest_nesting = 64;

enum class scan { fits, too_large, not_json };

// Counts what a text would become without building it: a value for each opening bracket and each separator, up to
// the end of the root, after which the parser reads nothing. Outside its texts JSON has no slash, so no comment can
// hide a value from the count. Other malformed texts are the parser's to refuse.
scan scanned(std::string_view text) {
    // The root counts as one. {"a":[1,2]} comes to 5, one each for the root, the brace, the colon,
    // the bracket and the comma, though it holds 4 values: the count may run high, but for
    // well-formed text never low.
    std::size_t values = 1;
    int depth = 0;
    bool in_string = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (in_string) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // text. Here c is still the backslash, which keeps in_string true.
            if (c == '\\') ++at;
            in_string = c != '"';
            continue;
        }
        switch (c) {
            case '"': in_string = true; break;
            case '/': return scan::not_json;
            case '[':
            case '{':
                // Depth 64 passes and the 65th open bracket is refused.
                if (++depth > deepest_nesting) return scan::too_large;
                ++values;
                break;
            case ']':
            case '}':
                if (--depth == 0) return scan::fits;
                break;
            case ',':
            case ':': ++values; break;
        }
        if (values > most_values) return scan::too_large;
    }
    return scan::fits;
}

// Comments become spaces, so that what is counted is what is parsed. Nothing when a comment has no end.
std::optional<std::string> without_comments(std::string_view text) {
    std::string plain(text);
    bool in_string = false;
    for (std::size_t at = 0; at < plain.size(); ++at) {
        const char c = plain[at];
        if (in_string) {
            if (c == '\\') ++at;
            in_string = c != '"';
            continue;
        }
        in_string = c == '"';
        if (c != '/' || at + 1 == plain.size() || (plain[at + 1] != '/' && plain[at + 1] != '*')) continue;
        const bool to_line_end = plain[at + 1] == '/';
        auto end = to_line_end ? plain.find_first_of("\r\n", at) : plain.find("*/", at + 2);
        if (end == std::string::npos) {
            if (!to_line_end) return std::nullopt;
            end = plain.size();
        } else if (!to_line_end) {
            end += 2;
        }
        std::fill(plain.begin() + static_cast<std::ptrdiff_t>(at), plain.begin() + static_cast<std::ptrdiff_t>(end),
                  ' ');
        // The loop's own increment then lands on the first byte after the comment.
        at = end - 1;
    }
    return plain;
}

// The order of the tests matters. jsoncpp also takes a real without a fraction for an Int64, so
// 2.0 becomes the integer 2; whole numbers beyond 64 signed bits fall through to double and may
// lose digits. Null ends up as the default value. The recursion goes no deeper than the nesting
// parse let through.
json_value converted(const Json::Value& value) {
    if (value.isObject()) {
        auto object = json_value::object();
        for (auto at = value.begin(); at != value.end(); ++at) object.set(at.name(), converted(*at));
        return object;
    }
    if (value.isArray()) {
        auto array = json_value::array();
        for (const auto& element : value) array.push(converted(element));
        return array;
    }
    if (value.isString()) return value.asString();
    if (value.isBool()) return value.asBool();
    if (value.isInt64()) return value.asInt64();
    if (value.isNumeric()) return value.asDouble();
    return {};
}

}  // namespace

json_value::json_value(std::string text) { edit_as(kind::string).text = std::move(text); }

json_value json_value::object(std::initializer_list<member> members) {
    json_value result;
    // edit_as runs even for an empty list, which makes the result an empty object and not null.
    result.edit_as(kind::object).members.insert(members.begin(), members.end());
    return result;
}

json_value json_value::array(std::initializer_list<json_value> elements) {
    json_value result;
    result.edit_as(kind::array).elements = elements;
    return result;
}

// True means within the limits, not well-formed: a bare 5 fits, yet parse refuses it, because
// strictRoot demands an array or object as the root.
bool json_value::fits(std::string_view text) { return scanned(text) == scan::fits; }

json_value json_value::parse(std::string_view text) {
    json_value unparsed;
    unparsed.m_kind = kind::unparsed;
    const auto scan_result = scanned(text);
    if (scan_result == scan::too_large) {
        engine::log_info("JSON text of %zu bytes refused: more than %zu values or %d levels", text.size(), most_values,
                         deepest_nesting);
    }
    if (scan_result != scan::fits) return unparsed;
    Json::CharReaderBuilder builder;
    builder["strictRoot"] = true;
    builder["allowComments"] = false;
    builder["allowSingleQuotes"] = false;
    builder["collectComments"] = false;
    // One level more than the brackets, for a plain value inside the innermost of 64.
    builder["stackLimit"] = deepest_nesting + 1;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    try {
        Json::Value root;
        return reader->parse(text.data(), text.data() + text.size(), &root, nullptr) ? converted(root) : unparsed;
    } catch (const Json::Exception&) {  // nested too deeply
        return unparsed;
    }
}

json_value json_value::parse_with_comments(std::string_view text) {
    const auto plain = without_comments(text);
    if (!plain) {
        json_value unparsed;
        unparsed.m_kind = kind::unparsed;
        return unparsed;
    }
    return parse(*plain);
}

// The gate for most readers. In a strict value a wrong kind throws, but null never does, so a
// missing member still reads as the default.
bool json_value::holds(kind wanted) const {
    if (m_strict && m_kind != wanted && !is_null()) throw json_type_error{};
    return m_kind == wanted;
}

json_value json_value::inner(json_value value) const {
    value.m_strict = m_strict;
    return value;
}

// Reals lose their fraction toward zero: 2.9 gives 2 and -2.9 gives -2. As a double the limit
// rounds up to 2^63, so the comparison has to be strict or the cast could overflow. A larger real
// or NaN gives 0, or throws when strict. is_bool comes before holds so that a strict boolean reads
// as 1 or 0.
std::int64_t json_value::i64() const {
    constexpr auto limit = static_cast<double>(std::numeric_limits<std::int64_t>::max());
    if (m_kind == kind::real && std::abs(m_real) < limit) return static_cast<std::int64_t>(m_real);
    return is_bool() || holds(kind::integer) ? m_integer : 0;
}

json_value::bounded json_value::first(std::size_t bound, const char* what) const {
    const auto all = size();
    if (all > bound) log_info("%s有%zu项，只取前%zu项", what, all, bound);
    return {*this, std::min(all, bound)};
}

// Clamped instead of wrapped: -5 gives 0, and 5000000000 gives 4294967295.
std::uint32_t json_value::count() const {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(i64(), 0, std::numeric_limits<std::uint32_t>::max()));
}

double json_value::real() const { return m_kind == kind::real ? m_real : static_cast<double>(i64()); }

// Numbers are not turned into text: the integer 5 gives an empty string, or throws when strict.
std::string json_value::str() const { return holds(kind::string) ? m_content->text : std::string(); }

std::string json_value::gbk() const { return class_tools::gbk2utf(str()); }

// The answer is a value of its own, so calling set on it leaves this object as it was.
json_value json_value::operator[](std::string_view name) const {
    if (!holds(kind::object)) return inner({});
    const auto found = m_content->members.find(name);
    return inner(found == m_content->members.end() ? json_value() : found->second);
}

// A member that is present but null counts as absent.
bool json_value::has(std::string_view name) const { return !(*this)[name].is_null(); }

std::vector<std::string> json_value::names() const {
    std::vector<std::string> result;
    if (!holds(kind::object)) return result;
    for (const auto& entry : m_content->members) result.push_back(entry.first);
    return result;
}

json_value json_value::operator[](std::size_t index) const {
    // size() is 0 for anything but an array, so m_content is only touched when it holds elements.
    return inner(index < size() ? m_content->elements[index] : json_value());
}

std::size_t json_value::size() const { return holds(kind::array) ? m_content->elements.size() : 0; }

json_value::iterator json_value::begin() const { return {this, 0}; }

json_value::iterator json_value::end() const { return {this, size()}; }

json_value json_value::strict() const {
    json_value copy = *this;
    copy.m_strict = true;
    return copy;
}

// A value of another kind loses its old content: push on a string leaves an array with one
// element. Content shared with other values is copied first, so they don't see the change; nested
// values go on sharing theirs until edited themselves. The reference is good for an immediate edit
// only, since a copy of this value made later would share the block.
json_value::content& json_value::edit_as(kind wanted) {
    if (m_kind != wanted) {
        m_content = std::make_shared<content>();
    } else if (m_content.use_count() > 1) {
        m_content = std::make_shared<content>(*m_content);
    }
    m_kind = wanted;
    return *m_content;
}

json_value& json_value::set(std::string name, json_value value) {
    edit_as(kind::object).members.insert_or_assign(std::move(name), std::move(value));
    return *this;
}

json_value& json_value::push(json_value value) {
    // Pushing a value into itself makes no cycle: the parameter shares the old content, so edit_as
    // copies it and the old state becomes the element.
    edit_as(kind::array).elements.push_back(std::move(value));
    return *this;
}

std::string json_value::styled() const { return json_writer(true).text_of(*this); }

std::string json_value::compact() const { return json_writer(false).text_of(*this); }

}  // namespace hall
