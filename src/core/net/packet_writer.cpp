/*
 * Appends each field to one growing string; text() is last_text() filled up to its full size.
 */
#include "core/net/packet_writer.h"

#include <algorithm>

namespace hall {

packet_writer& packet_writer::bytes(std::string_view raw) {
    m_data.append(raw);
    return *this;
}

packet_writer& packet_writer::zeros(std::size_t count) {
    m_data.append(count, '\0');
    return *this;
}

packet_writer& packet_writer::text(std::string_view value, std::size_t size) {
    const auto end = m_data.size() + size;
    last_text(value, size);
    m_data.resize(end);
    return *this;
}

packet_writer& packet_writer::last_text(std::string_view value, std::size_t size) {
    // `size` must be at least 1, or size - 1 wraps. With size 4, "abcdef" becomes "abc" and a NUL.
    return bytes(value.substr(0, std::min(value.find('\0'), size - 1))).zeros(1);
}

packet_writer& packet_writer::number(std::uint64_t value, std::size_t size) {
    for (; size > 0; --size, value >>= 8) m_data.push_back(static_cast<char>(value));
    return *this;
}

}  // namespace hall
