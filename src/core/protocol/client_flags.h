// What the client tells the login and push servers about its installation.
#pragma once

#include <cstdint>

namespace hall {

namespace client_flag {
inline constexpr std::uint32_t plugin = 1u << 0, full_version = 1u << 1;
}

std::uint32_t client_flags();

}  // namespace hall
