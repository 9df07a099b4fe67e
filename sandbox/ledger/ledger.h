// The one record of users and of what they own. Features keep their own tables in the same database.
#pragma once

#include <functional>

#include "sandbox/ledger/database.h"
#include "sandbox/ledger/user.h"

namespace sandbox {

// Any thread. A User is a copy: change it and save() it, or use update().
class Ledger : public Database {
public:
    explicit Ledger(const std::string& path);

    User user(int id);  // throws when there is none
    std::optional<User> find_user(int id);
    std::optional<User> find_by_account(const std::string& account);
    std::optional<User> find_by_phone(const std::string& phone);
    std::optional<User> find_by_session(int id, const std::string& session);
    std::vector<User> users();

    // Gives the next id, and an account and a password where they are empty. `nickname` is the start of a generated
    // one when the account is empty.
    User create_user(User user);
    void save(const User& user);
    void update(int id, const std::function<void(User&)>& change);

    // Gold, ingots, beans or a prop. add() changes nothing, and is false, when less than nothing would be left.
    std::int64_t balance(int user_id, int fund_id);
    bool add(int user_id, int fund_id, std::int64_t amount);
    std::map<int, std::int64_t> props(int user_id);

    // Status id -> expiry in seconds since the epoch, of those that still run.
    std::map<int, std::int64_t> statuses(int user_id);
    void set_status(int user_id, int status_id, std::int64_t expiry);
    void extend_status(int user_id, int status_id, int days);
    int vip_level(int user_id);  // 0 to 4

private:
    std::optional<User> find_by(const std::string& column, const SqlValue& value);
    std::map<int, std::int64_t> read_pairs(const std::string& sql, const SqlValues& values);
    void add_sample_users();
};

}  // namespace sandbox
