// One SQLite connection. While it is closed every statement does nothing; one that finds the file busy is repeated for
// a few seconds, and then fails.
#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/hall.h"

struct sqlite3;

namespace hall {

class sql_watchdog;

// A parameter of a statement, or a column of its result.
struct sql_value {
    enum class kind { null, number, text };

    sql_value() = default;
    sql_value(int value) : type(kind::number), number(value) {}
    sql_value(std::string value) : type(kind::text), text(std::move(value)) {}

    // A NULL leaves the output as it was.
    void read(std::string& output) const {
        if (type != kind::null) output = text;
    }

    kind type = kind::null;
    int number = 0;
    std::string text;
};

using sql_row = std::vector<sql_value>;

struct sql_statement {
    std::string text;
    sql_row parameters;
};

// Damaged: the file is no database, or a damaged one, and the connection stays closed.
enum class sql_open { ok, locked, damaged };

class sql_connection {
public:
    sql_connection();
    ~sql_connection();
    sql_connection(const sql_connection&) = delete;
    sql_connection& operator=(const sql_connection&) = delete;

    // Locked: another process held the file for longer than a few seconds, and the connection stays closed. A file
    // that cannot be opened at all leaves it closed too. Busy, read-only or full is never taken for damaged.
    sql_open open(const std::string& path);
    void close();

    // The first statement of the text.
    bool run(const std::string& text, const sql_row& parameters = {});
    // Every row has a value for each selected column.
    std::vector<sql_row> select(const std::string& text, const sql_row& parameters = {});
    // All of them or none.
    bool run_together(std::initializer_list<sql_statement> statements);
    // Each on its own, so that one failing leaves the others done, but committed at once: a commit waits for the disk.
    void run_each(const std::vector<std::string>& statements);

    // What outside code may do with a statement of its own.
    struct sql_limits {
        // SQLite's authorizer callback, which sees every table, column, function and pragma of the statement.
        int (*authorize)(void*, int, const char*, const char*, const char*, const char*);
        std::chrono::milliseconds longest_run;
        int longest_value;      // bytes of one text or blob
        int longest_statement;  // bytes of its text
        // Bytes that SQLite may hold beyond what it held before, in every connection of the process: SQLite counts
        // its memory for all of them together.
        std::int64_t most_memory;
    };
    // The first statement of the text, whose rows are dropped. Answers SQLite's result code.
    int run_limited(const std::string& text, const sql_limits& limits);

private:
    int attempt(const std::string& text, const sql_row& parameters, std::vector<sql_row>& rows);
    bool execute(const std::string& text, const sql_row& parameters, std::vector<sql_row>& rows);

    sqlite3* m_handle = nullptr;
    std::unique_ptr<sql_watchdog> m_watchdog;
};

}  // namespace hall
