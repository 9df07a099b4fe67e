// How a watched program tells the benchmark that it has got somewhere: a line "name time", on the clock that all
// processes share.
#pragma once

#include <chrono>
#include <cstdio>

namespace bench::milestone {

constexpr char first_frame[] = "first_frame", lobby[] = "lobby";

inline double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline void tell(const char* name) {
    std::printf("%s %.6f\n", name, now());
    std::fflush(stdout);
}

}  // namespace bench::milestone
