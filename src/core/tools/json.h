// JSON: one value type that is read leniently or strictly, built, and written. Texts are bytes, so GBK passes through.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/hall.h"

namespace hall {

// Thrown by the reads of a strict value; read_strictly catches it.
struct json_type_error {};

// const auto reply = json_value::parse(body);
// if (!reply.valid()) ...
// gold = reply["resdata"]["gold"].i64();
// for (const auto& prop : reply["resdata"]["prop"]) ...
// json_value::object({{"userid", 7}, {"msg", text}}).styled()
//
// A missing member reads as 0, false, the empty text or an empty array, and so does a value of the wrong type unless
// the value is strict. Copies are cheap and independent of each other and of the value they came from.
class json_value {
public:
    class iterator;
    using member = std::pair<std::string, json_value>;

    json_value() = default;  // null
    json_value(std::same_as<bool> auto value) : m_kind(kind::boolean), m_integer(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) json_value(T value)
        : m_kind(kind::integer), m_integer(static_cast<std::int64_t>(value)) {}
    json_value(double value) : m_kind(kind::real), m_real(value) {}
    json_value(std::string text);
    json_value(const char* text) : json_value(std::string(text)) {}

    static json_value object(std::initializer_list<member> members = {});
    static json_value array(std::initializer_list<json_value> elements = {});
    // A text that holds no object or array gives a null that is not valid(), and so does one past the bounds (about a
    // quarter of a million values, 64 levels), which is logged.
    // A comment is no JSON.
    static json_value parse(std::string_view text);
    // The same for a file that people write, where "/* */" and "//" to the line's end are comments.
    static json_value parse_with_comments(std::string_view text);
    // Whether a text is within the bounds of parse().
    static bool fits(std::string_view text);

    bool valid() const { return m_kind != kind::unparsed; }
    bool is_null() const { return m_kind == kind::null || m_kind == kind::unparsed; }
    bool is_bool() const { return m_kind == kind::boolean; }
    bool is_number() const { return m_kind == kind::integer || m_kind == kind::real; }
    bool is_string() const { return m_kind == kind::string; }
    bool is_array() const { return m_kind == kind::array; }
    bool is_object() const { return m_kind == kind::object; }

    // Numbers and booleans read as each other. A fraction is cut off; the 32-bit forms give the low bits.
    std::int64_t i64() const;
    std::int32_t i32() const { return static_cast<std::int32_t>(i64()); }
    std::uint32_t u32() const { return static_cast<std::uint32_t>(i64()); }
    // A count, an amount or a time that cannot be below nothing: a negative reads 0, and one beyond 32 bits the
    // largest, so that it never wraps into a huge figure.
    std::uint32_t count() const;
    double real() const;
    bool boolean() const { return real() != 0; }
    std::string str() const;
    // A GBK text, converted to UTF-8.
    std::string gbk() const;

    json_value operator[](std::string_view name) const;
    // The member is there and not null.
    bool has(std::string_view name) const;
    std::vector<std::string> names() const;

    // Of an array.
    json_value operator[](std::size_t index) const;
    std::size_t size() const;
    bool empty() const { return size() == 0; }
    iterator begin() const;
    iterator end() const;
    // The first `bound` elements, with one log line naming `what` when there are more. A list from outside is read
    // through it, so that none makes a widget, a row or a record for each of a hundred thousand entries.
    class bounded;
    bounded first(std::size_t bound, const char* what) const;

    // The same value; reading it, or anything inside it, as the wrong type throws json_type_error.
    json_value strict() const;

    // These first turn any other value into an empty object or array.
    json_value& set(std::string name, json_value value);
    json_value& push(json_value value);

    // Members come in name order. The styled form has one to a line, indented by three spaces, and ends in a line feed.
    std::string styled() const;
    std::string compact() const;

private:
    enum class kind : std::uint8_t { null, unparsed, boolean, integer, real, string, array, object };
    struct content;

    bool holds(kind wanted) const;
    json_value inner(json_value value) const;
    content& edit_as(kind wanted);

    kind m_kind = kind::null;
    bool m_strict = false;
    std::int64_t m_integer = 0;
    double m_real = 0;
    std::shared_ptr<content> m_content;

    friend class json_writer;
};

class json_value::iterator {
public:
    iterator(const json_value* array, std::size_t index) : m_array(array), m_index(index) {}

    json_value operator*() const { return (*m_array)[m_index]; }
    iterator& operator++() {
        ++m_index;
        return *this;
    }
    bool operator==(const iterator&) const = default;

private:
    const json_value* m_array;
    std::size_t m_index;
};

class json_value::bounded {
public:
    bounded(json_value array, std::size_t count) : m_array(std::move(array)), m_count(count) {}

    iterator begin() const { return {&m_array, 0}; }
    iterator end() const { return {&m_array, m_count}; }
    std::size_t size() const { return m_count; }

private:
    json_value m_array;
    std::size_t m_count;
};

// Runs read(strict value). False when it met a value of the wrong type, which ends it there.
template <class F>
bool read_strictly(const json_value& value, F&& read) {
    try {
        read(value.strict());
        return true;
    } catch (const json_type_error&) {
        return false;
    }
}

}  // namespace hall
