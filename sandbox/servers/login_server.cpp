#include "sandbox/servers/login_server.h"

#include "sandbox/base/tools.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

constexpr int login_command = 9000;

enum Ask {
    ask_archives = 9001,
    ask_versions,
    ask_logon_mask,
    ask_module_mask,
    ask_pay_mask,
    as_guest = 9010,
    by_account,
    by_phone,
    by_wechat,
    by_channel,
    by_wechat_long_code = 9016,
};
enum Answer {
    archive_data = 9101,
    archive_begins,
    archive_ends,
    archives_done,
    versions = 9201,
    logon_mask,
    module_mask,
    pay_mask,
    logon_accepted = 9301,
    logon_refused,
};
enum Failure { unknown_account = 3, wrong_password = 4, bad_token = 6 };

constexpr int archive_count = 3;
constexpr std::size_t archive_chunk = 2000;
constexpr std::size_t name_size = 32, token_size = 33, phone_size = 16;

void send_archive(Connection& client, int id, std::string_view bytes) {
    client.send(login_command, archive_begins, packet_writer().u32(id));
    for (std::size_t start = 0; start < bytes.size(); start += archive_chunk) {
        const auto chunk = bytes.substr(start, archive_chunk);
        client.send(login_command, archive_data, packet_writer().u32(id).u32(chunk.size()).bytes(chunk));
    }
    client.send(login_command, archive_ends, packet_writer().u32(id));
}

std::string possessions(Ledger& ledger, int user_id) {
    auto all = object({{"prop", Json::arrayValue}, {"status", Json::arrayValue}});
    for (const auto& [id, count] : ledger.props(user_id)) all["prop"].append(object({{"id", id}, {"cnt", count}}));
    for (const auto& [id, time] : ledger.statuses(user_id)) all["status"].append(object({{"id", id}, {"time", time}}));
    return to_text(all);
}

packet_writer user_record(Ledger& ledger, const User& user) {
    packet_writer record;
    record.u8(user.sex).u8(ledger.vip_level(user.id)).u16(user.face).u32(user.id);
    record.text(to_gbk(user.account), name_size).text(user.password, token_size);
    record.text(to_gbk(user.nickname), name_size).text(user.session, token_size).text(user.phone, phone_size);
    record.zeros(4).u32(user.experience).u32(user.rights).zeros(4);
    record.i64(user.gold).u32(user.ingot).i32(user.charm).u32(user.praise).zeros(4).u16(user.pay_count);
    record.u32(now()).u32(user.logon_count).zeros(4).u32(user.beans).u32(user.red_packet);
    record.u32(user.gold_shares).u32(user.beans_shares).i64(user.bank).zeros(16);
    return record.bytes(possessions(ledger, user.id)).u8(0);
}

}  // namespace

BaseRecord::BaseRecord(packet_reader& payload) {
    payload.skip(4);
    area_id = payload.i32();
    channel_id = payload.i32();
    kind_id = payload.i32();
    version = payload.i32();
    package_id = payload.i32();
    keyword = payload.text(name_size);
}

void LoginServer::on_packet(Connection& client, const Packet& packet) {
    if (packet.main != login_command) return client.close();
    packet_reader payload(packet.payload);
    const BaseRecord base(payload);
    const auto& config = m_sandbox.config();
    const auto send_mask = [&](Answer answer, std::uint32_t mask) {
        payload.skip(4);
        expect_end(payload);
        client.send(login_command, answer, packet_writer().u32(mask));
    };

    switch (packet.sub) {
        case ask_archives: return check_archives(client, base, payload);
        case ask_versions:
            expect_end(payload);
            return client.send(
                login_command, versions,
                packet_writer().i32(config.minimum_version).i32(config.newest_version).i32(config.checking_version));
        case ask_logon_mask: return send_mask(logon_mask, config.logon_mask);
        case ask_module_mask: return send_mask(module_mask, config.module_mask);
        case ask_pay_mask: return send_mask(pay_mask, config.pay_mask);
        case as_guest: return accept_logon(client, guest_logon(payload));
        case by_account: return accept_logon(client, account_logon(payload));
        case by_phone: return accept_logon(client, phone_logon(payload));
        case by_wechat: return accept_logon(client, wechat_logon(payload, false));
        case by_wechat_long_code: return accept_logon(client, wechat_logon(payload, true));
        case by_channel: return accept_logon(client, channel_logon(payload));
        default: return client.close();
    }
}

void LoginServer::refuse(Connection& client, const Packet&, const Refusal& refusal) {
    client.send(login_command, logon_refused, packet_writer().i32(refusal.code).bytes(to_gbk(refusal.message)).u8(0));
    client.close();
}

void LoginServer::check_archives(Connection& client, const BaseRecord& base, packet_reader payload) {
    std::string digests[archive_count];
    for (auto& digest : digests) digest = payload.text(token_size);
    expect_end(payload);

    for (int id = 0; id < archive_count; ++id) {
        const auto archive = m_sandbox.config().archive(id, base.kind_id, base.keyword, base.area_id);
        if (md5(archive) != digests[id]) send_archive(client, id, archive);
    }
    client.send(login_command, archives_done);
}

void LoginServer::accept_logon(Connection& client, User user) {
    user.session = random_hex(32);
    ++user.logon_count;
    m_sandbox.ledger().save(user);
    client.send(login_command, logon_accepted, user_record(m_sandbox.ledger(), user));
}

// A device keeps its guest until that guest takes an account and a password of its own.
User LoginServer::guest_logon(packet_reader payload) {
    const auto device = payload.text(token_size);
    expect_end(payload);
    const auto known = m_sandbox.identities().owner(Identity::device, device);
    if (known && !device.empty() && !(known->rights & right_bit::registered)) return *known;
    return register_identity(Identity::device, device, {.nickname = "游客"});
}

User LoginServer::account_logon(packet_reader payload) {
    const auto account = from_gbk(payload.text(name_size));
    const auto password = payload.text(token_size);
    payload.skip(token_size);
    expect_end(payload);

    const auto user = m_sandbox.ledger().find_by_account(account);
    if (!user) throw Refusal{"帐号不存在", unknown_account};
    if (password != user->password) throw Refusal{"密码错误", wrong_password};
    return *user;
}

User LoginServer::phone_logon(packet_reader payload) {
    const auto phone = payload.text(phone_size);
    const auto code = payload.text(phone_size);
    payload.skip(token_size);
    expect_end(payload);

    if (!m_sandbox.identities().redeem_phone_code(phone, code)) throw Refusal{"验证码错误", wrong_password};
    if (const auto known = m_sandbox.ledger().find_by_phone(phone)) return *known;
    return m_sandbox.ledger().create_user(
        {.nickname = "手机用户",
         .phone = phone,
         .rights = right_bit::full_version | right_bit::registered | right_bit::phone_bound});
}

User LoginServer::wechat_logon(packet_reader payload, bool code_is_last) {
    payload.skip(token_size);  // the application id
    const auto second = payload.text(token_size);
    const auto third = code_is_last ? payload.rest_text() : payload.text(token_size);
    expect_end(payload);
    return bearer_of(
        Identity::wechat, code_is_last ? third : second,
        {.nickname = "微信用户", .rights = right_bit::full_version | right_bit::registered | right_bit::wechat_bound});
}

User LoginServer::channel_logon(packet_reader payload) {
    payload.skip(token_size + name_size + token_size + token_size);  // application id, saved account, device
    const auto token = payload.rest_text();
    expect_end(payload);
    return bearer_of(Identity::channel, token,
                     {.nickname = "渠道用户", .rights = right_bit::full_version | right_bit::registered});
}

User LoginServer::bearer_of(Identity kind, const std::string& token, const User& newcomer) {
    const auto name = m_sandbox.identities().redeem_token(kind, token);
    if (!name) throw Refusal{"授权已失效，请重新登录", bad_token};
    if (const auto known = m_sandbox.identities().owner(kind, *name)) return *known;
    return register_identity(kind, *name, newcomer);
}

User LoginServer::register_identity(Identity kind, const std::string& name, const User& newcomer) {
    auto user = m_sandbox.ledger().create_user(newcomer);
    m_sandbox.identities().bind(kind, name, user.id);
    return user;
}

}  // namespace sandbox
