// What survives a restart: database.db with the server address, the saved account, the notices' read marks and the
// settings. A part of class_global_data. Without a database the getters give their defaults and nothing is written.
#pragma once

#include <utility>

#include "core/store/folder_lock.h"
#include "core/store/sql_connection.h"

namespace hall {

// Why the database is not open, for the player to read; the start waits for it.
enum class database_problem { none, locked, other_hall };

class local_database {
public:
    // Again after a problem, to try once more.
    void init_sql();
    database_problem get_database_problem() const { return m_problem; }
    // No other hall runs on the data folder, so what lies in it from earlier runs is this one's to clear.
    bool holds_data_folder() const { return m_holds_data_folder; }
    // A damaged file was set aside at this start and a new one made, which holds none of what the old one did.
    bool was_database_replaced() const { return m_replaced; }
    // True once after that, for the player to be told.
    bool take_replacement_notice() { return std::exchange(m_replacement_untold, false); }

    void set_lobby_address(const std::string& address, int port);

    // With no saved account the outputs stay as they were. A password that cannot be decrypted reads as empty.
    void get_local_accout(std::string& username, std::string& password);
    void set_local_accout(const std::string& username, const std::string& password);

    void get_last_notice(int& id, int& type, std::string& content);
    void set_last_notice(int id, int type, const std::string& content);
    // The ids whose type is 1, read.
    void get_notice_read(std::vector<int>& ids);
    void set_notice_read(int id, int type);
    void delete_notice_read();

    std::string get_config_value(const std::string& key, const std::string& fallback = {});
    bool set_config_value(const std::string& key, const std::string& value);
    // A setting in decimal; 0 when there is none.
    int get_config_int(const std::string& key);
    bool set_config_int(const std::string& key, int value);

    // Runs one statement of the operator's own.
    void execute_sql(const std::string& text);
    // Runs one statement of a script's own: on tables of its own only, bounded in time, within one call.
    void execute_script_sql(const std::string& text);
    void get_shield_http_address(std::vector<std::string>& addresses);

protected:
    void get_stored_lobby_address(std::string& address, int& port);

    sql_connection m_database;

private:
    sql_open replace_damaged(const std::string& path);
    std::int64_t script_table_bytes();

    folder_lock m_data_folder;
    database_problem m_problem = database_problem::none;
    bool m_holds_data_folder = false, m_replaced = false, m_replacement_untold = false;
    std::int64_t m_script_bytes = 0;  // of the file that the game's tables hold
};

}  // namespace hall
