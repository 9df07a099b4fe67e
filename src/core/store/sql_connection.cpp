#include "core/store/sql_connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string_view>
#include <thread>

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

sql_open sql_connection::open(const std::string& path) {
    close();
    if (sqlite3_open(path.c_str(), &m_handle) != SQLITE_OK) {
        close();
        return sql_open::ok;
    }
    sqlite3_busy_timeout(m_handle, static_cast<int>(busy_wait.count()));
    confine(m_handle);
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

using limit_clock = std::chrono::steady_clock;

// How many virtual machine steps pass between two looks at the clock.
constexpr int steps_between_checks = 1000;

int stop_when_late(void* deadline) { return limit_clock::now() > *static_cast<limit_clock::time_point*>(deadline); }

}  // namespace

// While it runs, the connection has no other user: this is the main thread's.
int sql_connection::run_limited(const std::string& text, const sql_limits& limits) {
    if (!m_handle) return SQLITE_MISUSE;
    const auto deadline = limit_clock::now() + limits.longest_run;
    sqlite3_set_authorizer(m_handle, limits.authorize, nullptr);
    sqlite3_progress_handler(m_handle, steps_between_checks, stop_when_late,
                             const_cast<limit_clock::time_point*>(&deadline));
    const int longest_value = sqlite3_limit(m_handle, SQLITE_LIMIT_LENGTH, limits.longest_value);
    int result;
    do {
        sqlite3_stmt* prepared = nullptr;
        result = sqlite3_prepare_v2(m_handle, text.c_str(), -1, &prepared, nullptr);
        if (!prepared) break;
        while ((result = sqlite3_step(prepared)) == SQLITE_ROW) {
        }
        sqlite3_finalize(prepared);
    } while (result == SQLITE_BUSY && limit_clock::now() < deadline);
    sqlite3_limit(m_handle, SQLITE_LIMIT_LENGTH, longest_value);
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
