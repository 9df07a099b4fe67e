// What a process holds, as the kernel counts it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench.h"

namespace bench {

inline double resident_megabytes(pid_t process) {
    std::ifstream totals("/proc/" + std::to_string(process) + "/smaps_rollup");
    for (std::string word; totals >> word && word != "Rss:";) continue;
    double kilobytes = 0;
    require(static_cast<bool>(totals >> kilobytes), "the resident memory cannot be read");
    return kilobytes / 1024;
}

inline long count_files(const char* folder) { return std::distance(std::filesystem::directory_iterator(folder), {}); }
inline long own_threads() { return count_files("/proc/self/task"); }
inline long own_descriptors() { return count_files("/proc/self/fd"); }

}  // namespace bench
