// One SQLite file and the lock under which all of the sandbox's logic runs.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace sandbox {

using SqlValue = std::variant<std::int64_t, std::string>;
using SqlValues = std::vector<SqlValue>;

// A result row, by column name. NULL reads as 0 and as the empty text.
struct Row {
    std::map<std::string, std::string> columns;

    const std::string& text(const std::string& column) const { return columns.at(column); }
    std::int64_t number(const std::string& column) const;
    int integer(const std::string& column) const { return static_cast<int>(number(column)); }
};

// Any thread. Each call takes one statement, whose "?" stand for the values; one that fails throws.
class Database {
public:
    explicit Database(const std::string& path);
    ~Database();

    std::vector<Row> query(const std::string& sql, const SqlValues& values = {});
    std::optional<Row> query_one(const std::string& sql, const SqlValues& values = {});
    int execute(const std::string& sql, const SqlValues& values = {});          // the number of rows changed
    std::int64_t insert(const std::string& sql, const SqlValues& values = {});  // the id of the new row

private:
    friend class Transaction;

    std::recursive_mutex m_mutex;
    sqlite3* m_handle = nullptr;
};

// Holds the lock. What was written meanwhile is kept, unless an exception or roll_back() undoes it. These nest, and
// every handler and timer already runs inside one.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();

    void roll_back();

private:
    Database& m_database;
    std::lock_guard<std::recursive_mutex> m_lock;
    int m_exceptions;
};

}  // namespace sandbox
