#include "sandbox/ledger/ledger.h"

#include <stdexcept>

#include "sandbox/base/tools.h"

namespace sandbox {
namespace {

template <class Value>
struct Column {
    const char* name;
    Value User::*member;
};

constexpr Column<std::string> text_columns[] = {{"account", &User::account},
                                                {"password", &User::password},
                                                {"session", &User::session},
                                                {"nickname", &User::nickname},
                                                {"phone", &User::phone}};

constexpr Column<std::int64_t> number_columns[] = {{"sex", &User::sex},
                                                   {"face", &User::face},
                                                   {"rights", &User::rights},
                                                   {"gold", &User::gold},
                                                   {"bank", &User::bank},
                                                   {"ingot", &User::ingot},
                                                   {"charm", &User::charm},
                                                   {"beans", &User::beans},
                                                   {"red_packet", &User::red_packet},
                                                   {"praise", &User::praise},
                                                   {"experience", &User::experience},
                                                   {"pay_count", &User::pay_count},
                                                   {"logon_count", &User::logon_count},
                                                   {"gold_shares", &User::gold_shares},
                                                   {"beans_shares", &User::beans_shares}};

std::string user_table() {
    std::string columns = "id integer primary key";
    for (const auto& column : text_columns) columns += std::string(", ") + column.name + " text";
    for (const auto& column : number_columns) columns += std::string(", ") + column.name + " integer";
    return "create table if not exists users(" + columns + ", unique(account))";
}

User read_user(const Row& row) {
    User user{.id = row.integer("id")};
    for (const auto& column : text_columns) user.*column.member = row.text(column.name);
    for (const auto& column : number_columns) user.*column.member = row.number(column.name);
    return user;
}

std::int64_t User::*member_of(int fund_id) {
    switch (fund_id) {
        case fund_id::gold: return &User::gold;
        case fund_id::ingot: return &User::ingot;
        case beans_fund: return &User::beans;
        default: return nullptr;
    }
}

}  // namespace

Ledger::Ledger(const std::string& path) : Database(path) {
    const Transaction transaction(*this);
    execute(user_table());
    execute("create table if not exists props(user integer, id integer, count integer, primary key(user, id))");
    execute("create table if not exists statuses(user integer, id integer, expiry integer, primary key(user, id))");
    if (!find_user(system_user_id)) add_sample_users();
}

void Ledger::add_sample_users() {
    constexpr int member = right_bit::full_version | right_bit::registered;
    create_user({.account = "system", .nickname = "系统消息", .face = 1, .rights = member});
    create_user({.account = "ann",
                 .password = sample_password,
                 .nickname = "小安",
                 .phone = ann_phone,
                 .sex = 0,
                 .face = 1,
                 .rights = member | right_bit::phone_bound,
                 .gold = 100000,
                 .bank = 50000,
                 .ingot = 200,
                 .charm = 12,
                 .beans = 500,
                 .red_packet = 1280,
                 .praise = 8});
    create_user({.account = "bob",
                 .password = sample_password,
                 .nickname = "阿波",
                 .face = 2,
                 .rights = member,
                 .gold = 30000});
    create_user({.account = "tester",
                 .password = sample_password,
                 .nickname = "测试员",
                 .face = 3,
                 .rights = member | right_bit::tester,
                 .gold = 5000000,
                 .ingot = 5000,
                 .beans = 5000});
    add(ann_id, room_card_fund, 5);
    add(ann_id, fund_id::award_ticket, 300);
    add(ann_id, fund_id::small_bugle, 3);
    add(ann_id, fund_id::big_bugle, 2);
}

User Ledger::user(int id) {
    if (auto found = find_user(id)) return *found;
    throw std::runtime_error("no user " + std::to_string(id));
}

std::optional<User> Ledger::find_user(int id) { return find_by("id", id); }
std::optional<User> Ledger::find_by_account(const std::string& account) { return find_by("account", account); }

std::optional<User> Ledger::find_by_phone(const std::string& phone) {
    return phone.empty() ? std::nullopt : find_by("phone", phone);
}

std::optional<User> Ledger::find_by_session(int id, const std::string& session) {
    auto found = find_user(id);
    return found && !session.empty() && found->session == session ? found : std::nullopt;
}

std::optional<User> Ledger::find_by(const std::string& column, const SqlValue& value) {
    const auto row = query_one("select * from users where " + column + " = ?", {value});
    return row ? std::optional(read_user(*row)) : std::nullopt;
}

std::vector<User> Ledger::users() {
    std::vector<User> all;
    for (const auto& row : query("select * from users order by id")) all.push_back(read_user(row));
    return all;
}

User Ledger::create_user(User user) {
    const Transaction transaction(*this);
    user.id =
        static_cast<int>(insert("insert into users(id) select coalesce(max(id) + 1, ?) from users", {system_user_id}));
    if (user.account.empty()) {
        user.account = "u" + std::to_string(user.id);
        user.nickname += std::to_string(user.id);
    }
    if (user.password.empty()) user.password = random_hex(12);
    save(user);
    return user;
}

void Ledger::save(const User& user) {
    std::string assignments;
    SqlValues values;
    const auto assign = [&](const auto& column) {
        assignments += std::string(values.empty() ? "" : ", ") + column.name + " = ?";
        values.emplace_back(user.*column.member);
    };
    for (const auto& column : text_columns) assign(column);
    for (const auto& column : number_columns) assign(column);
    values.emplace_back(user.id);
    execute("update users set " + assignments + " where id = ?", values);
}

void Ledger::update(int id, const std::function<void(User&)>& change) {
    const Transaction transaction(*this);
    auto changed = user(id);
    change(changed);
    save(changed);
}

std::int64_t Ledger::balance(int user_id, int fund_id) {
    const auto member = member_of(fund_id);
    return member ? user(user_id).*member : props(user_id)[fund_id];
}

bool Ledger::add(int user_id, int fund_id, std::int64_t amount) {
    const Transaction transaction(*this);
    const auto total = balance(user_id, fund_id) + amount;
    if (total < 0) return false;
    if (const auto member = member_of(fund_id)) {
        update(user_id, [&](User& user) { user.*member = total; });
    } else {
        execute("replace into props values(?, ?, ?)", {user_id, fund_id, total});
    }
    return true;
}

std::map<int, std::int64_t> Ledger::props(int user_id) {
    return read_pairs("select id, count as value from props where user = ? and count > 0", {user_id});
}

std::map<int, std::int64_t> Ledger::statuses(int user_id) {
    return read_pairs("select id, expiry as value from statuses where user = ? and expiry > ?", {user_id, now()});
}

std::map<int, std::int64_t> Ledger::read_pairs(const std::string& sql, const SqlValues& values) {
    std::map<int, std::int64_t> pairs;
    for (const auto& row : query(sql, values)) pairs[row.integer("id")] = row.number("value");
    return pairs;
}

void Ledger::set_status(int user_id, int status_id, std::int64_t expiry) {
    execute("replace into statuses values(?, ?, ?)", {user_id, status_id, expiry});
}

void Ledger::extend_status(int user_id, int status_id, int days) {
    const Transaction transaction(*this);
    const auto start = std::max(now(), statuses(user_id)[status_id]);
    set_status(user_id, status_id, start + std::int64_t{days} * seconds_per_day);
}

int Ledger::vip_level(int user_id) {
    const auto running = statuses(user_id);
    for (int level = fund_id::vip_level_count; level > 0; --level) {
        if (running.contains(fund_id::vip(level))) return level;
    }
    return 0;
}

}  // namespace sandbox
