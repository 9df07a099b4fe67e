#include "sandbox/ledger/database.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <stdexcept>

namespace sandbox {
namespace {

void bind_value(sqlite3_stmt* statement, int index, const SqlValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    } else {
        sqlite3_bind_int64(statement, index, std::get<std::int64_t>(value));
    }
}

Row read_row(sqlite3_stmt* statement) {
    Row row;
    for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
        row.columns[sqlite3_column_name(statement, i)].assign(text ? text : "", sqlite3_column_bytes(statement, i));
    }
    return row;
}

}  // namespace

std::int64_t Row::number(const std::string& column) const { return std::atoll(text(column).c_str()); }

Database::Database(const std::string& path) {
    if (sqlite3_open(path.c_str(), &m_handle) != SQLITE_OK) {
        sqlite3_close(m_handle);
        throw std::runtime_error("cannot open " + path);
    }
    // Play money must survive the end of the program, but need not survive a power cut.
    execute("pragma synchronous = off");
}

Database::~Database() { sqlite3_close(m_handle); }

std::vector<Row> Database::query(const std::string& sql, const SqlValues& values) {
    const std::lock_guard lock(m_mutex);
    const auto failure = [&] { return std::runtime_error(sql + ": " + sqlite3_errmsg(m_handle)); };

    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) throw failure();
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);
    for (int index = 0; const auto& value : values) bind_value(statement, ++index, value);

    std::vector<Row> rows;
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) rows.push_back(read_row(statement));
    if (step != SQLITE_DONE) throw failure();
    return rows;
}

std::optional<Row> Database::query_one(const std::string& sql, const SqlValues& values) {
    auto rows = query(sql, values);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

int Database::execute(const std::string& sql, const SqlValues& values) {
    const std::lock_guard lock(m_mutex);
    query(sql, values);
    return sqlite3_changes(m_handle);
}

std::int64_t Database::insert(const std::string& sql, const SqlValues& values) {
    const std::lock_guard lock(m_mutex);
    query(sql, values);
    return sqlite3_last_insert_rowid(m_handle);
}

Transaction::Transaction(Database& database)
    : m_database(database), m_lock(database.m_mutex), m_exceptions(std::uncaught_exceptions()) {
    m_database.execute("savepoint work");
}

// A failure here cannot be thrown out of a destructor: it is told, and the lock is let go all the same.
Transaction::~Transaction() {
    try {
        if (std::uncaught_exceptions() > m_exceptions) roll_back();
        m_database.execute("release work");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sandbox: ending a transaction failed: %s\n", error.what());
    }
}

void Transaction::roll_back() { m_database.execute("rollback to work"); }

}  // namespace sandbox
