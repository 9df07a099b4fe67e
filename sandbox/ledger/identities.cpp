#include "sandbox/ledger/identities.h"

#include "sandbox/base/tools.h"

namespace sandbox {

Identities::Identities(Ledger& ledger) : m_ledger(ledger) {
    m_ledger.execute("create table if not exists phone_codes(phone text primary key, code text)");
    m_ledger.execute("create table if not exists tokens(token text primary key, kind integer, name text)");
    m_ledger.execute(
        "create table if not exists identities(kind integer, name text, user integer, primary key(kind, name))");
}

std::string Identities::issue_phone_code(const std::string& phone) {
    auto code = std::to_string(100000 + random_below(900000));
    m_ledger.execute("replace into phone_codes values(?, ?)", {phone, code});
    return code;
}

std::string Identities::phone_code(const std::string& phone) {
    const auto row = m_ledger.query_one("select code from phone_codes where phone = ?", {phone});
    return row ? row->text("code") : "";
}

bool Identities::redeem_phone_code(const std::string& phone, const std::string& code) {
    return m_ledger.execute("delete from phone_codes where phone = ? and code = ?", {phone, code}) > 0;
}

std::string Identities::issue_token(Identity kind, const std::string& name) {
    auto token = random_hex(32);
    m_ledger.execute("insert into tokens values(?, ?, ?)", {token, static_cast<int>(kind), name});
    return token;
}

std::optional<std::string> Identities::redeem_token(Identity kind, const std::string& token) {
    const Transaction transaction(m_ledger);
    const auto row =
        m_ledger.query_one("select name from tokens where token = ? and kind = ?", {token, static_cast<int>(kind)});
    if (!row) return std::nullopt;
    if (kind == Identity::wechat) m_ledger.execute("delete from tokens where token = ?", {token});
    return row->text("name");
}

std::optional<User> Identities::owner(Identity kind, const std::string& name) {
    const auto row =
        m_ledger.query_one("select user from identities where kind = ? and name = ?", {static_cast<int>(kind), name});
    return row ? m_ledger.find_user(row->integer("user")) : std::nullopt;
}

void Identities::bind(Identity kind, const std::string& name, int user_id) {
    m_ledger.execute("replace into identities values(?, ?, ?)", {static_cast<int>(kind), name, user_id});
}

}  // namespace sandbox
