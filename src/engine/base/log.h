// The log: one line per event on standard error. Any thread. Never log an address, a password or a session.
#pragma once

#include <functional>
#include <string>

namespace engine {

// An error is a fault of the program or its resources (a missing file, a script error), not of the network or the user.
enum class LogLevel { info, error };

[[gnu::format(printf, 1, 2)]] void log_info(const char* pattern, ...);
[[gnu::format(printf, 1, 2)]] void log_error(const char* pattern, ...);

// Logs a given text the first time only. Main thread.
void log_error_once(const std::string& text);

// Sends the lines there instead; an empty function restores standard error.
void set_log_sink(std::function<void(LogLevel, const std::string&)> sink);

}  // namespace engine
