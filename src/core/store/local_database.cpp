#include "core/store/local_database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/host/host.h"
#include "core/store/password_seal.h"
#include "core/tools/tools.h"
#include "engine/base/log.h"
#include "engine/base/text.h"

namespace hall {

namespace {

constexpr auto file_name = "database.db";
constexpr auto lock_name = "hall.lock";

// Each fails harmlessly once its table exists.
constexpr const char* tables[] = {
    "create table lobby(address text, port text);",
    "create table accouts(username text, password text);",
    "create table notice(id integer, type integer, content text);",
    "create table notice_read(id integer, type integer);",
    "create table config(key text, value text);",
    "create table config_http(address text);",
    // A read mark is replaced by its id, once for each notice listed.
    "create index if not exists notice_read_by_id on notice_read(id);",
};

constexpr const char* hall_tables[] = {"lobby", "accouts", "notice", "notice_read", "config", "config_http",
                                       // Raw pages, which hold every other table.
                                       "sqlite_dbpage"};
constexpr const char* hall_table_prefixes[] = {"friend_list_", "friend_chat_", "friend_dialogue_", "friend_apply_"};
// What a statement may ask of the database without changing it.
constexpr const char* plain_pragmas[] = {"table_info", "table_xinfo", "index_list",
                                         "index_info", "index_xinfo", "foreign_key_list"};

// A game's statement is done within this, which leaves a script call time for the rest of its work.
constexpr std::chrono::milliseconds longest_script_statement{1000};
constexpr int longest_script_value = 1 << 20, longest_script_statement_text = 1 << 20;
constexpr std::int64_t most_script_statement_memory = std::int64_t{64} << 20;
// What a game's tables, temporary ones too, may hold of the file, which is the hall's own as well: a timer that filled
// them filled the disk under the saved account and settings.
constexpr std::int64_t most_script_table_bytes = std::int64_t{32} << 20;
constexpr const char* schemas[] = {"main", "temp"};

// The hall's tables, and names that the schema would take for them: a table of the same name in the temporary
// schema would stand in for the hall's own.
bool is_hall_table(const char* name) {
    if (!name) return false;
    return std::ranges::any_of(hall_tables, [&](const char* table) { return sqlite3_stricmp(name, table) == 0; }) ||
           std::ranges::any_of(hall_table_prefixes, [&](const char* prefix) {
               return sqlite3_strnicmp(name, prefix, static_cast<int>(std::strlen(prefix))) == 0;
           });
}

// A game keeps tables of its own. It cannot reach the hall's, another file, a transaction that outlives its call, a
// virtual table's module, or a pragma that changes how the database works.
int authorize_script(void*, int action, const char* first, const char* second, const char*, const char*) {
    switch (action) {
        case SQLITE_SELECT:
        case SQLITE_RECURSIVE:
        case SQLITE_FUNCTION:
        case SQLITE_ANALYZE:
        case SQLITE_REINDEX: return SQLITE_OK;
        case SQLITE_READ:
        case SQLITE_INSERT:
        case SQLITE_UPDATE:
        case SQLITE_DELETE:
        case SQLITE_CREATE_TABLE:
        case SQLITE_CREATE_TEMP_TABLE:
        case SQLITE_DROP_TABLE:
        case SQLITE_DROP_TEMP_TABLE:
        case SQLITE_CREATE_VIEW:
        case SQLITE_CREATE_TEMP_VIEW:
        case SQLITE_DROP_VIEW:
        case SQLITE_DROP_TEMP_VIEW: return is_hall_table(first) ? SQLITE_DENY : SQLITE_OK;
        case SQLITE_CREATE_INDEX:
        case SQLITE_CREATE_TEMP_INDEX:
        case SQLITE_DROP_INDEX:
        case SQLITE_DROP_TEMP_INDEX:
        case SQLITE_CREATE_TRIGGER:
        case SQLITE_CREATE_TEMP_TRIGGER:
        case SQLITE_DROP_TRIGGER:
        case SQLITE_DROP_TEMP_TRIGGER: return is_hall_table(first) || is_hall_table(second) ? SQLITE_DENY : SQLITE_OK;
        case SQLITE_PRAGMA:
            return std::ranges::any_of(plain_pragmas,
                                       [&](const char* name) { return sqlite3_stricmp(first, name) == 0; })
                       ? SQLITE_OK
                       : SQLITE_DENY;
        // Attaching, detaching and vacuuming, transactions and savepoints, altering a table (a rename's new name is
        // not shown), virtual tables.
        default: return SQLITE_DENY;
    }
}

std::int64_t number_of(sql_connection& database, const std::string& query) {
    const auto rows = database.select(query);
    return rows.empty() || rows[0].empty() ? 0 : std::atoll(rows[0][0].text.c_str());
}

// The bytes of the pages that hold something, in each schema.
std::int64_t bytes_in_use(sql_connection& database, const char* schema) {
    const std::string pragma = std::string("pragma ") + schema + ".";
    return (number_of(database, pragma + "page_count") - number_of(database, pragma + "freelist_count")) *
           number_of(database, pragma + "page_size");
}

}  // namespace

// What the game's tables held when the file was opened, so that a new start counts them.
std::int64_t local_database::script_table_bytes() {
    std::int64_t bytes = 0;
    for (const auto& row : m_database.select("select s.tbl_name, sum(d.pgsize) from dbstat d join sqlite_schema s on "
                                             "s.name = d.name group by s.tbl_name")) {
        if (!is_hall_table(row[0].text.c_str()) && !row[0].text.starts_with("sqlite_")) {
            bytes += std::atoll(row[1].text.c_str());
        }
    }
    return bytes;
}

// Two halls on one data folder would delete each other's downloads and overwrite each other's files.
void local_database::init_sql() {
    m_database.close();
    m_problem = database_problem::none;
    m_replaced = false;
    m_holds_data_folder = m_data_folder.take(class_tools::get_document_path() + lock_name);
    if (!m_holds_data_folder) {
        m_problem = database_problem::other_hall;
        return;
    }
    const auto path = class_tools::get_document_path() + file_name;
    const auto older_path = class_tools::get_cache_path() + file_name;
    if (!class_tools::file_exist(path) && class_tools::file_exist(older_path)) class_tools::move_file(older_path, path);
    auto opened = m_database.open(path);
    if (opened == sql_open::damaged) opened = replace_damaged(path);
    if (opened == sql_open::locked) {
        m_problem = database_problem::locked;
        return;
    }
    // Deleted rows are wiped, since an older install's password may lie in one.
    m_database.run("pragma secure_delete = on");
    for (const char* statement : tables) m_database.run(statement);
    m_script_bytes = script_table_bytes();
}

// A file that is no database would fail every statement at every start, and the player would never see why. It is
// kept, with what is left of its journal, for whoever can mend it, and the start goes on with a new one.
sql_open local_database::replace_damaged(const std::string& path) {
    constexpr int most_kept = 100;
    std::string aside = path + ".damaged";
    for (int kept = 2; kept <= most_kept && class_tools::file_exist(aside); ++kept) {
        aside = path + ".damaged-" + std::to_string(kept);
    }
    for (const char* part : {"", "-journal", "-wal", "-shm"}) {
        if (class_tools::file_exist(path + part)) std::rename((path + part).c_str(), (aside + part).c_str());
    }
    if (class_tools::file_exist(path)) {
        log_error("%s is damaged, and cannot be set aside: nothing is saved", file_name);
        return sql_open::damaged;
    }
    log_error("%s was damaged: it is kept as %s, and a new one is made", file_name,
              aside.substr(aside.rfind('/') + 1).c_str());
    m_replaced = m_replacement_untold = true;
    return m_database.open(path);
}

void local_database::get_stored_lobby_address(std::string& address, int& port) {
    for (const auto& row : m_database.select("select address, port from lobby limit 1")) {
        row[0].read(address);
        if (row[1].type != sql_value::kind::null) port = class_tools::to_int(row[1].text);
    }
}

void local_database::set_lobby_address(const std::string& address, int port) {
    m_database.run_together(
        {{"delete from lobby"}, {"insert into lobby values(?, ?)", {address, std::to_string(port)}}});
}

void local_database::get_local_accout(std::string& username, std::string& password) {
    for (const auto& row : m_database.select("select username, password from accouts limit 1")) {
        row[0].read(username);
        if (row[1].type == sql_value::kind::null) continue;
        password = open_password(get_host().get_storage_key(), row[0].text, row[1].text);
    }
}

void local_database::set_local_accout(const std::string& username, const std::string& password) {
    const auto key = get_host().get_storage_key();
    const auto saved = m_database.select("select username, password from accouts");
    const bool same_account = saved.size() == 1 && saved[0][0].text == username;
    if (same_account && !password.empty() && open_password(key, username, saved[0][1].text) == password) return;
    const auto sealed = seal_password(key, username, password);
    // Without the key store's key nothing is sealed. The account's saved password then waits for the key store.
    if (sealed.empty() && same_account) return;
    m_database.run_together({{"delete from accouts"}, {"insert into accouts values(?, ?)", {username, sealed}}});
}

void local_database::get_last_notice(int& id, int& type, std::string& content) {
    auto rows = m_database.select("select id, type, content from notice limit 1");
    rows.resize(1, sql_row(3));
    id = rows[0][0].number;
    type = rows[0][1].number;
    content = rows[0][2].text;
}

void local_database::set_last_notice(int id, int type, const std::string& content) {
    m_database.run_together({{"delete from notice"}, {"insert into notice values(?, ?, ?)", {id, type, content}}});
}

void local_database::get_notice_read(std::vector<int>& ids) {
    ids.clear();
    for (const auto& row : m_database.select("select id from notice_read where type = 1")) ids.push_back(row[0].number);
}

void local_database::set_notice_read(int id, int type) {
    m_database.run_together(
        {{"delete from notice_read where id = ?", {id}}, {"insert into notice_read values(?, ?)", {id, type}}});
}

void local_database::delete_notice_read() { m_database.run("delete from notice_read"); }

std::string local_database::get_config_value(const std::string& key, const std::string& fallback) {
    std::string value = fallback;
    for (const auto& row : m_database.select("select value from config where key = ? limit 1", {key}))
        row[0].read(value);
    return value;
}

// Every write waits for the disk, and each logon sets several values to what they already are.
bool local_database::set_config_value(const std::string& key, const std::string& value) {
    if (key.empty()) return false;
    const auto saved = m_database.select("select value is ? from config where key = ?", {value, key});
    if (saved.size() == 1 && saved[0][0].number == 1) return true;
    return m_database.run_together(
        {{"delete from config where key = ?", {key}}, {"insert into config values(?, ?)", {key, value}}});
}

int local_database::get_config_int(const std::string& key) { return class_tools::to_int(get_config_value(key)); }

bool local_database::set_config_int(const std::string& key, int value) {
    return set_config_value(key, std::to_string(value));
}

void local_database::execute_sql(const std::string& text) { m_database.run(text); }

// The statement may make each schema grow by the room that is left, and what it changed is counted afterwards: the
// hall's own statements run between the game's.
void local_database::execute_script_sql(const std::string& text) {
    const auto room_pages = std::max<std::int64_t>(most_script_table_bytes - m_script_bytes, 0) /
                            std::max<std::int64_t>(number_of(m_database, "pragma page_size"), 1);
    std::int64_t before = 0, most_pages[std::size(schemas)];
    for (std::size_t i = 0; i < std::size(schemas); ++i) {
        const std::string pragma = std::string("pragma ") + schemas[i] + ".";
        before += bytes_in_use(m_database, schemas[i]);
        most_pages[i] = number_of(m_database, pragma + "max_page_count");
        m_database.run(pragma +
                       "max_page_count = " + std::to_string(number_of(m_database, pragma + "page_count") + room_pages));
    }
    const int result = m_database.run_limited(text, {authorize_script, longest_script_statement, longest_script_value,
                                                     longest_script_statement_text, most_script_statement_memory});
    std::int64_t after = 0;
    for (std::size_t i = 0; i < std::size(schemas); ++i) {
        m_database.run(std::string("pragma ") + schemas[i] + ".max_page_count = " + std::to_string(most_pages[i]));
        after += bytes_in_use(m_database, schemas[i]);
    }
    m_script_bytes = std::max<std::int64_t>(m_script_bytes + after - before, 0);
    if (result == SQLITE_OK || result == SQLITE_DONE) return;
    const auto quota = result == SQLITE_FULL ? format(" (its tables may hold %lld MB)",
                                                      static_cast<long long>(most_script_table_bytes >> 20))
                                             : std::string();
    log_info("script: a statement of execute_sql failed: %s%s", sqlite3_errstr(result), quota.c_str());
}

void local_database::get_shield_http_address(std::vector<std::string>& addresses) {
    addresses.clear();
    for (const auto& row : m_database.select("select address from config_http")) addresses.push_back(row[0].text);
}

}  // namespace hall
