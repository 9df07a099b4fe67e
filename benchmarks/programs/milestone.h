// How a watched program tells the benchmark that it has got somewhere: a line "name time", on the clock that all
// processes share.
#pragma once

#include <chrono>
#include <cstdio>

namespace bench::milestone {

// The logon's choices are shown once the server is ready for a logon; the guest's button is tapped once it is at rest.
constexpr char first_frame[] = "first_frame", choices[] = "choices", guest_tap[] = "guest_tap", lobby[] = "lobby";

inline double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline void tell(const char* name) {
    std::printf("%s %.6f\n", name, now());
    std::fflush(stdout);
}

}  // namespace bench::milestone
