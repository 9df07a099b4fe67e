// What a process holds, as the kernel counts it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "bench.h"

namespace bench {

// A field of /proc/PID/status in kilobytes, as megabytes.
inline double status_megabytes(const std::string& process, const std::string& field) {
    std::ifstream status("/proc/" + process + "/status");
    for (std::string word; status >> word && word != field + ':';) continue;
    double kilobytes = 0;
    require(static_cast<bool>(status >> kilobytes), "the process's memory cannot be read");
    return kilobytes / 1024;
}

inline double resident_megabytes(pid_t process) { return status_megabytes(std::to_string(process), "VmRSS"); }
// The most that was resident since the start or since forget_peak().
inline double peak_megabytes(pid_t process) { return status_megabytes(std::to_string(process), "VmHWM"); }
inline void forget_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

inline long count_files(const char* folder) { return std::distance(std::filesystem::directory_iterator(folder), {}); }
inline long own_threads() { return count_files("/proc/self/task"); }
inline long own_descriptors() { return count_files("/proc/self/fd"); }

}  // namespace bench
