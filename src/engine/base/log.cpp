/*
 * Formats each line first, then writes it under one mutex, so that threads take turns.
 */
#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <unordered_set>

#include "engine/base/shared.h"
#include "engine/base/text.h"

namespace engine {

namespace {

std::mutex g_mutex;
std::function<void(LogLevel, const std::string&)> g_sink;

// A type of its own, because shared is asked by type.
struct LoggedErrors : std::unordered_set<std::string> {};

void write(LogLevel level, const std::string& line) {
    const std::lock_guard lock(g_mutex);
    // The sink runs with the mutex held, so it must not log or replace the sink: the mutex cannot
    // be locked twice by one thread.
    if (g_sink) return g_sink(level, line);
    std::fprintf(stderr, "%s%s\n", level == LogLevel::error ? "error: " : "", line.c_str());
}

}  // namespace

void log_info(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    write(LogLevel::info, format_list(pattern, args));
    va_end(args);
}

void log_error(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    write(LogLevel::error, format_list(pattern, args));
    va_end(args);
}

void log_error_once(const std::string& text) {
    // The insertion succeeds just for a new text, which then stays in the set.
    if (shared<LoggedErrors>().insert(text).second) write(LogLevel::error, text);
}

void set_log_sink(std::function<void(LogLevel, const std::string&)> sink) {
    const std::lock_guard lock(g_mutex);
    g_sink = std::move(sink);
}

}  // namespace engine
