// Reads little-endian fields from a payload, and never past its end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hall {

// A field that is not all there reads as 0 or empty, as does every later one, and ok() turns false: read the whole
// record, then ask. The reader does not own the bytes.
class packet_reader {
public:
    explicit packet_reader(std::string_view payload) : m_rest(payload) {}

    bool ok() const { return m_ok; }
    std::size_t remaining() const { return m_rest.size(); }

    std::uint8_t u8() { return static_cast<std::uint8_t>(number(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(number(2)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(number(4)); }
    std::uint64_t u64() { return number(8); }
    std::int16_t i16() { return static_cast<std::int16_t>(number(2)); }
    std::int32_t i32() { return static_cast<std::int32_t>(number(4)); }
    std::int64_t i64() { return static_cast<std::int64_t>(number(8)); }

    std::string_view bytes(std::size_t count);
    std::string_view rest() { return bytes(remaining()); }
    void skip(std::size_t count) { bytes(count); }

    // A fixed field of `size` bytes: the text before its first NUL, or the whole field when it has none.
    std::string text(std::size_t size);
    // The same for a text that takes the rest of the payload, which may be nothing.
    std::string rest_text() { return text(remaining()); }

private:
    std::uint64_t number(std::size_t size);

    std::string_view m_rest;
    bool m_ok = true;
};

}  // namespace hall
