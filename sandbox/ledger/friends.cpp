#include "sandbox/ledger/friends.h"

#include "sandbox/base/tools.h"

namespace sandbox {
namespace {

// The rows between ?1 and ?2, in either direction.
const std::string between = " where (user = ?1 and other = ?2) or (user = ?2 and other = ?1)";

}  // namespace

void Friends::create_tables() {
    m_ledger.execute(
        "create table if not exists friends(user integer, other integer, intimacy integer, primary key(user, other))");
    m_ledger.execute(
        "create table if not exists friend_applications(user integer, other integer, greeting text,"
        " primary key(user, other))");
    m_ledger.execute(
        "create table if not exists friend_lines(id integer primary key autoincrement, user integer, other integer,"
        " text text, title text, action text, time integer)");
}

std::map<int, int> Friends::of(int user_id) {
    std::map<int, int> friends{{system_user_id, 0}};
    for (const auto& row : m_ledger.query("select * from friends where user = ?", {user_id})) {
        friends[row.integer("other")] = row.integer("intimacy");
    }
    return friends;
}

void Friends::join(int user_id, int other_id, int intimacy) {
    m_ledger.execute("replace into friends values(?1, ?2, ?3), (?2, ?1, ?3)", {user_id, other_id, intimacy});
    m_ledger.execute("delete from friend_applications" + between, {user_id, other_id});
}

void Friends::part(int user_id, int other_id) {
    m_ledger.execute("delete from friends" + between, {user_id, other_id});
    m_ledger.execute("delete from friend_lines" + between, {user_id, other_id});
}

std::map<int, std::string> Friends::applications(int user_id) {
    std::map<int, std::string> greetings;
    for (const auto& row : m_ledger.query("select * from friend_applications where other = ?", {user_id})) {
        greetings[row.integer("user")] = row.text("greeting");
    }
    return greetings;
}

void Friends::apply(int applicant_id, int user_id, const std::string& greeting) {
    m_ledger.execute("replace into friend_applications values(?, ?, ?)", {applicant_id, user_id, greeting});
}

bool Friends::drop_application(int applicant_id, int user_id) {
    return m_ledger.execute("delete from friend_applications where user = ? and other = ?", {applicant_id, user_id});
}

int Friends::write(const FriendLine& line) {
    m_ledger.execute("update friends set intimacy = intimacy + 1" + between, {line.sender, line.receiver});
    return static_cast<int>(m_ledger.insert(
        "insert into friend_lines values(null, ?, ?, ?, ?, ?, ?)",
        {line.sender, line.receiver, line.text, line.title, line.action, line.time != 0 ? line.time : now()}));
}

std::vector<FriendLine> Friends::lines(int user_id, int after_id) {
    std::vector<FriendLine> found;
    for (const auto& row : m_ledger.query("select * from friend_lines where ? in (user, other) and id > ? order by id",
                                          {user_id, after_id})) {
        found.push_back({row.integer("user"), row.integer("other"), row.text("text"), row.text("title"),
                         row.text("action"), row.number("time"), row.integer("id")});
    }
    return found;
}

}  // namespace sandbox
