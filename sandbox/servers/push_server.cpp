#include "sandbox/servers/push_server.h"

#include "sandbox/base/tools.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

enum Report { registration = 1, room_report = 3 };
enum Event { registered = 100, notice = 102, room_noted = 103, bugle = 104, guide_action = 105 };

constexpr std::size_t registration_text_size = 1024;

}  // namespace

std::optional<Presence> PushServer::presence(int user_id) {
    const Transaction transaction(m_sandbox.ledger());
    for (const auto& [client, presence] : m_present) {
        if (client->user_id == user_id) return presence;
    }
    return std::nullopt;
}

void PushServer::send(int user_id, int sub, std::string_view payload) {
    const Transaction transaction(m_sandbox.ledger());
    for (const auto& [client, presence] : m_present) {
        if (user_id == everyone || client->user_id == user_id) client->send(command, sub, payload);
    }
}

void PushServer::send_notice(int user_id, const std::string& text) {
    send(user_id, notice, packet_writer().bytes(to_gbk(text)).u8(0));
}

void PushServer::send_bugle(int user_id, int sender_id, const std::string& text) {
    const auto sender = m_sandbox.ledger().user(sender_id);
    const auto record = object({{"userid", sender.id},
                                {"faceid", sender.face},
                                {"vipid", m_sandbox.ledger().vip_level(sender.id)},
                                {"sex", sender.sex},
                                {"msg", base64(text)}});
    send(user_id, bugle, packet_writer().bytes(to_text(record)).u8(0));
}

int PushServer::send_action(int user_id, const std::string& json) {
    const Transaction transaction(m_sandbox.ledger());
    send(user_id, guide_action, packet_writer().i32(++m_last_push_id).zeros(4).bytes(to_gbk(json)).u8(0));
    return m_last_push_id;
}

// Behaviour reports and answers to guide actions need no handler: the record of requests has them.
void PushServer::on_packet(Connection& client, const Packet& packet) {
    const packet_reader payload(packet.payload);
    if (packet.main != command) return client.close();
    if (packet.sub == registration) return register_client(client, payload);
    if (!m_present.contains(&client)) return;
    if (packet.sub == room_report) return note_room(client, payload);
    if (const auto handler = m_handlers.find(packet.sub); handler != m_handlers.end()) handler->second(client, payload);
}

void PushServer::register_client(Connection& client, packet_reader payload) {
    const int user_id = payload.i32();
    const auto rights = payload.u32();
    payload.skip(20);  // platform, area, channel, game and version
    const auto json = payload.text(registration_text_size);
    expect_end(payload);
    // The packet carries no session, so this is all that can be checked.
    if (!m_sandbox.ledger().find_user(user_id)) return client.close();

    client.user_id = user_id;
    m_present[&client].rights = rights;
    client.send(command, registered);
    for (const auto& listener : m_listeners) listener(client, json);
}

void PushServer::note_room(Connection& client, packet_reader payload) {
    const int user_id = payload.i32(), game_id = payload.i32(), room_id = payload.i32();
    expect_end(payload);
    if (user_id != client.user_id) return client.close();

    auto& presence = m_present[&client];
    presence.game_id = game_id;
    presence.room_id = room_id;
    client.send(command, room_noted);
}

}  // namespace sandbox
