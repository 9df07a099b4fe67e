/*
 * Takes fields off the front of a view through bytes(), whose first shortfall empties the view, so
 * that later fields come up short too.
 */
#include "core/net/packet_reader.h"

namespace hall {

std::string_view packet_reader::bytes(std::size_t count) {
    if (count > m_rest.size()) {
        m_ok = false;
        m_rest = {};
        return {};
    }
    const auto field = m_rest.substr(0, count);
    m_rest.remove_prefix(count);
    return field;
}

std::string packet_reader::text(std::size_t size) {
    const auto field = bytes(size);
    return std::string(field.substr(0, field.find('\0')));
}

std::uint64_t packet_reader::number(std::size_t size) {
    const auto field = bytes(size);
    std::uint64_t value = 0;
    // Starts at the last byte, the highest: 34 12 gives 0x1234.
    for (auto index = field.size(); index-- > 0;) value = value << 8 | static_cast<std::uint8_t>(field[index]);
    return value;
}

}  // namespace hall
