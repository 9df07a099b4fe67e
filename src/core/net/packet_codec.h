// The framing and cipher of command packets, for one end of one connection.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/net/cipher_settings.h"

namespace hall {

struct packet {
    int main = 0;
    int sub = 0;
    std::string payload;
};

// On the wire: size (u16), check byte, kind, then enciphered: main (u16), sub (u16), payload. The client's first packet
// also carries the key of both directions, in plain, before its payload; so a server must not send before it has that.
class packet_codec {
public:
    enum class side { client, server };
    enum class result {
        packet,
        incomplete,
        bad_head,      // not the start of a packet: nothing is taken, and nothing more can be
        failed_check,  // the connection cannot be used any further
    };

    static constexpr std::size_t head_size = 8;
    static constexpr std::size_t max_packet_size = 2048;
    static constexpr std::size_t max_payload_size = max_packet_size - head_size;

    packet_codec(const cipher_settings& cipher, side own_side);

    // The bytes to send. None, and the cipher does not advance, when the packet would be too large.
    std::optional<std::string> encode(int main, int sub, std::string_view payload = {});

    // Takes the first packet off the front of the bytes received.
    result decode(std::string& received, packet& decoded);
    // Whether decode() would take anything.
    static bool holds_packet(std::string_view received);
    // How many bytes the first packet takes, when they are all there.
    static std::optional<std::size_t> first_packet_size(std::string_view received);

private:
    using byte_map = std::array<std::uint8_t, 256>;

    // Both work in place on the commands and the payload. The first gives the check byte, the second verifies it.
    std::uint8_t EncryptBuffer(std::string& body);
    bool CrevasseBuffer(std::string& body, std::uint8_t check);
    std::uint8_t MapSendByte(std::uint8_t byte);
    std::uint8_t MapRecvByte(std::uint8_t byte);
    std::uint16_t SeedRandMap(std::uint16_t seed) const;

    std::uint32_t first_key() const;
    std::uint32_t next_key(std::uint32_t enciphered_word) const;
    void start_with(std::uint32_t key);

    cipher_settings m_cipher;
    side m_side;
    byte_map m_SendByteMap;
    byte_map m_RecvByteMap;
    bool m_keyed = false;
    std::uint8_t m_send_offset = 0;
    std::uint8_t m_receive_offset = 0;
    std::uint32_t m_send_key;
    std::uint32_t m_receive_key;
};

}  // namespace hall
