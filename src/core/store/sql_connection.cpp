#include "core/store/sql_connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "core/store/sql_functions.h"
#include "engine/base/log.h"

namespace hall {

namespace {

// Another process may hold the file for a moment. One that holds it for longer must not freeze the hall for ever.
constexpr std::chrono::milliseconds busy_wait{3000}, busy_pause{20};

void bind(sqlite3_stmt* statement, const sql_row& parameters) {
    int position = 0;
    for (const auto& value : parameters) {
        if (value.type == sql_value::kind::number) {
            sqlite3_bind_int(statement, ++position, value.number);
        } else {
            sqlite3_bind_text64(statement, ++position, value.text.data(), value.text.size(), SQLITE_STATIC,
                                SQLITE_UTF8);
        }
    }
}

sql_row current_row(sqlite3_stmt* statement) {
    sql_row row(sqlite3_column_count(statement));
    for (int column = 0; column < std::ssize(row); ++column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        if (!text) continue;
        row[column] = std::string(text, sqlite3_column_bytes(statement, column));
        row[column].number = sqlite3_column_int(statement, column);
    }
    return row;
}

// A plain VACUUM attaches a nameless file; a name that is computed arrives as null.
int refuse_other_files(void*, int action, const char* name, const char*, const char*, const char*) {
    if (action == SQLITE_ATTACH && (!name || *name)) return SQLITE_DENY;
    if (action == SQLITE_PRAGMA && sqlite3_stricmp(name, "temp_store_directory") == 0) return SQLITE_DENY;
    return SQLITE_OK;
}

// Scripts and the entry service bring statements of their own. They get this database, but no other file, and no way
// to native code: fts3_tokenizer() takes a function table's address.
void confine(sqlite3* handle) {
    sqlite3_set_authorizer(handle, refuse_other_files, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
}

bool is_damage(int result) {
    const int primary = result & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Reads every page's structure once. Only a file that SQLite finds damaged fails: a look that cannot be made passes.
bool looks_damaged(sqlite3* handle) {
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v2(handle, "pragma quick_check(1)", -1, &prepared, nullptr);
    if (!prepared) return is_damage(result);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(prepared, sqlite3_finalize);
    const int step = sqlite3_step(prepared);
    if (step != SQLITE_ROW) return is_damage(step);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(prepared, 0));
    return !verdict || std::string_view(verdict) != "ok";
}

}  // namespace

using limit_clock = std::chrono::steady_clock;

// Interrupts the connection's statement once its deadline has passed, also where SQLite runs no progress handler: while
// it parses a long text, or inside one step.
class sql_watchdog {
public:
    explicit sql_watchdog(sqlite3* handle) : m_handle(handle), m_thread([this] { watch(); }) {}
    ~sql_watchdog() {
        {
            const std::lock_guard lock(m_mutex);
            m_ending = true;
        }
        m_changed.notify_one();
        m_thread.join();
    }
    sql_watchdog(const sql_watchdog&) = delete;
    sql_watchdog& operator=(const sql_watchdog&) = delete;

    void arm(limit_clock::time_point deadline) {
        {
            const std::lock_guard lock(m_mutex);
            m_deadline = deadline;
        }
        m_changed.notify_one();
    }
    // Once it returns no interrupt comes; one that came is forgotten by SQLite when its next statement starts.
    void disarm() {
        const std::lock_guard lock(m_mutex);
        m_deadline.reset();
    }

private:
    void watch() {
        std::unique_lock lock(m_mutex);
        while (!m_ending) {
            if (!m_deadline) {
                m_changed.wait(lock);
            } else if (limit_clock::now() < *m_deadline) {
                m_changed.wait_until(lock, *m_deadline);
            } else {
                sqlite3_interrupt(m_handle);
                m_deadline.reset();
            }
        }
    }

    sqlite3* const m_handle;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<limit_clock::time_point> m_deadline;
    bool m_ending = false;
    std::thread m_thread;
};

sql_connection::sql_connection() = default;

sql_connection::~sql_connection() { close(); }

sql_open sql_connection::open(const std::string& path) {
    close();
    if (sqlite3_open(path.c_str(), &m_handle) != SQLITE_OK) {
        close();
        return sql_open::ok;
    }
    sqlite3_busy_timeout(m_handle, static_cast<int>(busy_wait.count()));
    confine(m_handle);
    add_linear_text_functions(m_handle);
    // Taking the write lock for a moment shows whether another process holds the file.
    const int taken = sqlite3_exec(m_handle, "begin immediate", nullptr, nullptr, nullptr);
    if (taken == SQLITE_BUSY) {
        close();
        return sql_open::locked;
    }
    sqlite3_exec(m_handle, "rollback", nullptr, nullptr, nullptr);
    if (is_damage(taken) || looks_damaged(m_handle)) {
        close();
        return sql_open::damaged;
    }
    return sql_open::ok;
}

void sql_connection::close() {
    m_watchdog.reset();
    sqlite3_close(m_handle);
    m_handle = nullptr;
}

int sql_connection::attempt(const std::string& text, const sql_row& parameters, std::vector<sql_row>& rows) {
    rows.clear();
    sqlite3_stmt* prepared = nullptr;
    int result = sqlite3_prepare_v2(m_handle, text.c_str(), -1, &prepared, nullptr);
    if (!prepared) return result;
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(prepared, sqlite3_finalize);
    bind(prepared, parameters);
    while ((result = sqlite3_step(prepared)) == SQLITE_ROW) rows.push_back(current_row(prepared));
    return result;
}

// SQLite waits for a lock by itself, but answers busy at once where waiting could never end.
bool sql_connection::execute(const std::string& text, const sql_row& parameters, std::vector<sql_row>& rows) {
    if (!m_handle) return false;
    const auto deadline = std::chrono::steady_clock::now() + busy_wait;
    int result;
    while ((result = attempt(text, parameters, rows)) == SQLITE_BUSY && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(busy_pause);
    }
    if (result == SQLITE_BUSY) log_error_once("database.db stays locked by another process: a statement failed");
    return result == SQLITE_DONE;
}

bool sql_connection::run(const std::string& text, const sql_row& parameters) {
    std::vector<sql_row> unused;
    return execute(text, parameters, unused);
}

std::vector<sql_row> sql_connection::select(const std::string& text, const sql_row& parameters) {
    std::vector<sql_row> rows;
    execute(text, parameters, rows);
    return rows;
}

namespace {

// How many virtual machine steps pass between two looks at the clock.
constexpr int steps_between_checks = 1000;

int stop_when_late(void* deadline) { return limit_clock::now() > *static_cast<limit_clock::time_point*>(deadline); }

// Outside code's statement works within these, beside its value and statement lengths. The defaults let one statement
// build a program of a quarter of a billion steps, or nest a thousand expressions deep on the native stack.
constexpr std::pair<int, int> outside_limits[] = {
    {SQLITE_LIMIT_COLUMN, 256},
    {SQLITE_LIMIT_EXPR_DEPTH, 250},
    {SQLITE_LIMIT_COMPOUND_SELECT, 50},
    {SQLITE_LIMIT_VDBE_OP, 1 << 16},
    {SQLITE_LIMIT_FUNCTION_ARG, 32},
    {SQLITE_LIMIT_ATTACHED, 0},
    // LIKE and GLOB compare each place of the text with the pattern, inside one step: this keeps them to a fraction of
    // a second on the longest text.
    {SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 64},
    {SQLITE_LIMIT_VARIABLE_NUMBER, 100},
    {SQLITE_LIMIT_TRIGGER_DEPTH, 10},
};

// Limits for the time of one statement, restored when it ends.
class limits_for_a_while {
public:
    limits_for_a_while(sqlite3* handle, const sql_connection::sql_limits& limits) : m_handle(handle) {
        set(SQLITE_LIMIT_LENGTH, limits.longest_value);
        set(SQLITE_LIMIT_SQL_LENGTH, limits.longest_statement);
        for (const auto& [limit, value] : outside_limits) set(limit, value);
        // The hard limit lowers the soft one, which must come back too.
        m_soft_memory = sqlite3_soft_heap_limit64(-1);
        m_hard_memory = sqlite3_hard_heap_limit64(sqlite3_memory_used() + limits.most_memory);
    }
    ~limits_for_a_while() {
        sqlite3_hard_heap_limit64(m_hard_memory);
        sqlite3_soft_heap_limit64(m_soft_memory);
        for (const auto& [limit, value] : m_before) sqlite3_limit(m_handle, limit, value);
    }
    limits_for_a_while(const limits_for_a_while&) = delete;
    limits_for_a_while& operator=(const limits_for_a_while&) = delete;

private:
    void set(int limit, int value) { m_before.emplace_back(limit, sqlite3_limit(m_handle, limit, value)); }

    sqlite3* m_handle;
    std::vector<std::pair<int, int>> m_before;
    sqlite3_int64 m_soft_memory = 0, m_hard_memory = 0;
};

}  // namespace

// While it runs, the connection has no other user: this is the main thread's.
int sql_connection::run_limited(const std::string& text, const sql_limits& limits) {
    if (!m_handle) return SQLITE_MISUSE;
    const auto deadline = limit_clock::now() + limits.longest_run;
    if (!m_watchdog) m_watchdog = std::make_unique<sql_watchdog>(m_handle);
    m_watchdog->arm(deadline);
    sqlite3_set_authorizer(m_handle, limits.authorize, nullptr);
    sqlite3_progress_handler(m_handle, steps_between_checks, stop_when_late,
                             const_cast<limit_clock::time_point*>(&deadline));
    int result;
    {
        const limits_for_a_while limited(m_handle, limits);
        do {
            sqlite3_stmt* prepared = nullptr;
            result = sqlite3_prepare_v2(m_handle, text.c_str(), -1, &prepared, nullptr);
            if (!prepared) break;
            while ((result = sqlite3_step(prepared)) == SQLITE_ROW) {
            }
            sqlite3_finalize(prepared);
        } while (result == SQLITE_BUSY && limit_clock::now() < deadline);
    }
    m_watchdog->disarm();
    sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
    confine(m_handle);
    return result;
}

// A savepoint works inside a transaction that a script has begun, too.
bool sql_connection::run_together(std::initializer_list<sql_statement> statements) {
    if (!run("savepoint together")) return false;
    const bool done =
        std::ranges::all_of(statements, [this](const auto& one) { return run(one.text, one.parameters); });
    if (!done) run("rollback to together");
    return run("release together") && done;
}

void sql_connection::run_each(const std::vector<std::string>& statements) {
    const bool together = run("savepoint each");
    for (const auto& statement : statements) run(statement);
    if (together) run("release each");
}

}  // namespace hall
