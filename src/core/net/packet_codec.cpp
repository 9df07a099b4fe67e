/*
 * Frames, enciphers and deciphers command packets for one end of a connection. Sending shifts and
 * substitutes each byte, sums the plain bytes into a check, then runs the body through a key word
 * by word; receiving undoes this in reverse order. Each enciphered word decides the next key, and
 * keys and byte offsets run on from packet to packet, so both ends must handle the same packets,
 * whole and in the same order.
 */
#include "core/net/packet_codec.h"

#include "core/net/packet_reader.h"
#include "core/net/packet_writer.h"

namespace hall {
namespace {

constexpr std::uint8_t packet_kind = 0x44;
constexpr std::size_t commands_size = 4;
constexpr std::size_t word_size = 4;

struct packet_head {
    std::size_t size;
    std::uint8_t check;
    std::uint8_t kind;

    explicit packet_head(packet_reader& wire) : size(wire.u16()), check(wire.u8()), kind(wire.u8()) {}
};

packet_codec::result frame(std::string_view received) {
    using enum packet_codec::result;
    if (received.size() < packet_codec::head_size) return incomplete;
    packet_reader wire(received);
    const packet_head head(wire);
    if (head.kind != packet_kind || head.size > packet_codec::max_packet_size) return bad_head;
    return head.size <= received.size() ? packet : incomplete;
}

// Needs a map in which no value occurs twice, or one entry would overwrite another. A map that
// takes 5 to 9 gives one that takes 9 to 5.
std::array<std::uint8_t, 256> inverse(const std::array<std::uint8_t, 256>& map) {
    std::array<std::uint8_t, 256> undone{};
    for (std::size_t byte = 0; byte < map.size(); ++byte) undone[map[byte]] = static_cast<std::uint8_t>(byte);
    return undone;
}

// Exclusive-ORs the word at `offset` with the key and gives what it became. Past the end of the body lies padding,
// which counts as zeros and is not kept.
std::uint32_t apply_key(std::string& body, std::size_t offset, std::uint32_t key) {
    // The key takes in each byte and the result is stored back. With key 0x11223344 and a last
    // lone byte 0x01, the byte becomes 0x45 and the key 0x11223345.
    for (std::size_t i = 0; i < word_size && offset + i < body.size(); ++i) {
        key ^= std::uint32_t{static_cast<std::uint8_t>(body[offset + i])} << 8 * i;
        body[offset + i] = static_cast<char>(key >> 8 * i);
    }
    return key;
}

// The enciphered word at `offset`. Its padding is not sent, but zeros enciphered are the key's own bytes.
std::uint32_t enciphered_word(const std::string& body, std::size_t offset, std::uint32_t key) {
    // Starts as the key and is overwritten by the bytes that were sent: key 0x11223344 and a lone
    // 0x45 give 0x11223345, the word the sender ended with.
    std::string word = packet_writer().u32(key).data();
    body.copy(word.data(), word_size, offset);
    return packet_reader(word).u32();
}

}  // namespace

// The settings hold the client's maps, so a server sends through the inverse of what the client
// receives with.
packet_codec::packet_codec(const cipher_settings& cipher, side own_side)
    : m_cipher(cipher),
      m_side(own_side),
      m_SendByteMap(own_side == side::client ? cipher.send_map : inverse(cipher.receive_map)),
      m_RecvByteMap(own_side == side::client ? cipher.receive_map : inverse(cipher.send_map)),
      m_send_key(cipher.initial_key),
      m_receive_key(cipher.initial_key) {}

std::optional<std::string> packet_codec::encode(int main, int sub, std::string_view payload) {
    const bool carries_key = m_side == side::client && !m_keyed;
    const std::size_t size = head_size + (carries_key ? word_size : 0) + payload.size();
    // Must precede start_with() and EncryptBuffer(), which change the state. A client's first
    // payload may take 2036 bytes, later ones 2040.
    if (size > max_packet_size) return std::nullopt;

    if (carries_key) start_with(first_key());
    std::string body = packet_writer().u16(main).u16(sub).bytes(payload).data();
    const auto check = EncryptBuffer(body);
    // Inserted after enciphering, so the key travels in plain and outside the check.
    if (carries_key) body.insert(commands_size, packet_writer().u32(first_key()).data());
    return packet_writer().u16(size).u8(check).u8(packet_kind).bytes(body).data();
}

packet_codec::result packet_codec::decode(std::string& received, packet& decoded) {
    if (const auto found = frame(received); found != result::packet) return found;
    packet_reader wire(received);
    const packet_head head(wire);
    const bool carries_key = m_side == side::server && !m_keyed;
    // Keeps the unsigned subtraction below from wrapping.
    if (head.size < head_size + (carries_key ? word_size : 0)) return result::failed_check;

    std::string body(wire.bytes(commands_size));
    if (carries_key) start_with(wire.u32());
    body += wire.bytes(head.size - head_size - (carries_key ? word_size : 0));
    // Only now, since `wire` still views these bytes.
    received.erase(0, head.size);
    if (!CrevasseBuffer(body, head.check)) return result::failed_check;

    packet_reader plain(body);
    // Braces evaluate from left to right, so main is read before sub.
    decoded = {plain.u16(), plain.u16(), std::string(plain.rest())};
    return result::packet;
}

bool packet_codec::holds_packet(std::string_view received) { return frame(received) == result::packet; }

std::optional<std::size_t> packet_codec::first_packet_size(std::string_view received) {
    if (!holds_packet(received)) return std::nullopt;
    packet_reader wire(received);
    return packet_head(wire).size;
}

std::uint8_t packet_codec::EncryptBuffer(std::string& body) {
    std::uint8_t check = 0;
    for (char& byte : body) {
        // Plain bytes 1, 2, 3 give 250, which brings the receiver's sum to 256, or 0.
        check -= static_cast<std::uint8_t>(byte);
        byte = static_cast<char>(MapSendByte(byte));
    }
    for (std::size_t offset = 0; offset < body.size(); offset += word_size) {
        m_send_key = next_key(apply_key(body, offset, m_send_key));
    }
    return check;
}

bool packet_codec::CrevasseBuffer(std::string& body, std::uint8_t check) {
    for (std::size_t offset = 0; offset < body.size(); offset += word_size) {
        // Taken before apply_key() turns it back, as the next key comes from the enciphered word.
        const auto word = enciphered_word(body, offset, m_receive_key);
        apply_key(body, offset, m_receive_key);
        m_receive_key = next_key(word);
    }
    for (char& byte : body) {
        byte = static_cast<char>(MapRecvByte(byte));
        check += static_cast<std::uint8_t>(byte);
    }
    return check == 0;
}

std::uint8_t packet_codec::MapSendByte(std::uint8_t byte) {
    const auto mapped = m_SendByteMap[static_cast<std::uint8_t>(byte + m_send_offset)];
    m_send_offset += m_cipher.offset_step;
    return mapped;
}

// Look-up first, then the shift, both modulo 256: byte 250 at offset 10 was sent as entry 4, and 4
// - 10 is 250 again.
std::uint8_t packet_codec::MapRecvByte(std::uint8_t byte) {
    const auto plain = static_cast<std::uint8_t>(m_RecvByteMap[byte] - m_receive_offset);
    m_receive_offset += m_cipher.offset_step;
    return plain;
}

std::uint16_t packet_codec::SeedRandMap(std::uint16_t seed) const {
    return static_cast<std::uint16_t>((seed * m_cipher.multiplier + m_cipher.increment) >> 16);
}

// The upper half is seeded with the lower.
std::uint32_t packet_codec::first_key() const {
    const auto low = SeedRandMap(m_cipher.key_seed);
    return (low | std::uint32_t{SeedRandMap(low)} << 16) ^ m_cipher.packet_key;
}

// Steps each half of the word on its own.
std::uint32_t packet_codec::next_key(std::uint32_t enciphered_word) const {
    const std::uint32_t low = SeedRandMap(static_cast<std::uint16_t>(enciphered_word));
    const std::uint32_t high = SeedRandMap(static_cast<std::uint16_t>(enciphered_word >> 16));
    return (low | high << 16) ^ m_cipher.packet_key;
}

void packet_codec::start_with(std::uint32_t key) {
    m_send_key = m_receive_key = key;
    m_keyed = true;
}

}  // namespace hall
