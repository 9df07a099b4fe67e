// Small things that every part of the sandbox needs. All of them are safe on any thread.
#pragma once

#include <cstdint>
#include <string>

namespace sandbox {

// The operator's own clock and chance: those that a test injects into the client do not reach the servers.
std::int64_t now();  // seconds since the epoch
constexpr int seconds_per_day = 24 * 60 * 60;
inline std::int64_t today() { return now() / seconds_per_day; }  // in UTC
int random_below(int limit);
std::string random_hex(int digits);

std::string to_gbk(const std::string& utf8);
std::string from_gbk(const std::string& gbk);
std::string md5(const std::string& bytes);     // lower-case hex; unlike the client's, it reads on past a NUL
std::string sha256(const std::string& bytes);  // lower-case hex
std::string base64(const std::string& bytes);

// Both throw on failure.
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

// An archive of one entry. The same input gives the same bytes.
std::string zip(const std::string& name, const std::string& bytes);

}  // namespace sandbox
