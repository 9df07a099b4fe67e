// The values of the packet cipher, which an operator's servers and clients share.
#pragma once

#include <array>
#include <cstdint>

namespace hall {

struct cipher_settings {
    // The client's two substitution tables.
    std::array<std::uint8_t, 256> send_map{};
    std::array<std::uint8_t, 256> receive_map{};
    std::uint32_t packet_key = 0;
    std::uint32_t multiplier = 0;
    std::uint32_t increment = 0;
    std::uint8_t offset_step = 0;
    std::uint16_t key_seed = 0;
    std::uint32_t initial_key = 0;
};

}  // namespace hall
