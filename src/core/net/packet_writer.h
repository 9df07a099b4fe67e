// Builds a payload from little-endian fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hall {

// send_data(main, sub, packet_writer().u32(user_id).text(session, 33));
class packet_writer {
public:
    packet_writer& u8(std::uint8_t value) { return number(value, 1); }
    packet_writer& u16(std::uint16_t value) { return number(value, 2); }
    packet_writer& u32(std::uint32_t value) { return number(value, 4); }
    packet_writer& u64(std::uint64_t value) { return number(value, 8); }
    packet_writer& i16(std::int16_t value) { return u16(static_cast<std::uint16_t>(value)); }
    packet_writer& i32(std::int32_t value) { return u32(static_cast<std::uint32_t>(value)); }
    packet_writer& i64(std::int64_t value) { return u64(static_cast<std::uint64_t>(value)); }

    packet_writer& bytes(std::string_view raw);
    packet_writer& zeros(std::size_t count);

    // A fixed field of `size` bytes, filled up with NULs. A longer value is cut to fit with its NUL.
    packet_writer& text(std::string_view value, std::size_t size);
    // The last field of a payload: cut in the same way, but it ends with the text's NUL.
    packet_writer& last_text(std::string_view value, std::size_t size);

    const std::string& data() const { return m_data; }
    operator std::string_view() const { return m_data; }

private:
    packet_writer& number(std::uint64_t value, std::size_t size);

    std::string m_data;
};

}  // namespace hall
