#include "sandbox/servers/auxiliary_server.h"

#include "sandbox/base/tools.h"
#include "sandbox/sandbox.h"
#include "sandbox/servers/login_server.h"

namespace sandbox {
namespace {

constexpr int auxiliary_command = 10000;
enum Ask { ask_create = 10001, ask_dismiss, ask_find, ask_list };

constexpr std::size_t code_size = 12, name_size = 32, token_size = 33;
constexpr std::size_t most_rooms = 30;  // as many as one list packet holds

// Each request has its pair of answers, from 10011 on.
int success_of(int ask) { return 10011 + 2 * (ask - ask_create); }
int failure_of(int ask) { return success_of(ask) + 1; }

int private_room_id(const Configuration& config, int game_id) {
    for (const auto& room : config.game_list["room"]) {
        if (room["gameid"] == game_id && room["mode"] == hall::room_modes::private_room) return room["roomid"].asInt();
    }
    throw Refusal{"该游戏暂未开放好友房"};
}

}  // namespace

void AuxiliaryServer::on_packet(Connection& client, const Packet& packet) {
    if (packet.main != auxiliary_command) return client.close();
    packet_reader payload(packet.payload);
    const BaseRecord base(payload);
    const auto answer = [&](std::string_view reply) { client.send(auxiliary_command, success_of(packet.sub), reply); };

    switch (packet.sub) {
        case ask_create: return answer(create(payload));
        case ask_dismiss: return answer(dismiss(payload));
        case ask_find: return answer(find(payload));
        case ask_list: return answer(list(payload));
        default: return client.close();
    }
}

void AuxiliaryServer::refuse(Connection& client, const Packet& packet, const Refusal& refusal) {
    client.send(auxiliary_command, failure_of(packet.sub),
                packet_writer().i32(refusal.code).bytes(to_gbk(refusal.message)).u8(0));
}

packet_writer AuxiliaryServer::create(packet_reader payload) {
    const int owner = read_user(payload);
    payload.skip(token_size);
    const int game_id = payload.i32();
    const auto option_index = payload.u32();
    const int kind = payload.i32();
    payload.rest_text();
    expect_end(payload);

    const auto& config = m_sandbox.config();
    const int room_id = private_room_id(config, game_id);
    const auto& type = find_in(find_in(config.game_list["friend"], "id", game_id)["items"], "kind", kind);
    const auto& option = type["items"][option_index];
    if (option.isNull()) throw Refusal{"没有这种玩法"};
    if (m_sandbox.private_rooms().owned_by(owner).size() >= most_rooms) throw Refusal{"您创建的房间太多了"};

    const auto code = m_sandbox.private_rooms().create({.owner = owner,
                                                        .game_id = game_id,
                                                        .room_id = room_id,
                                                        .name = type["name"].asString(),
                                                        .option = option["desc"].asString(),
                                                        .fund_id = option["prop"].asInt(),
                                                        .cost = option["count"].asInt(),
                                                        .rounds = option["kindcount"].asInt()});
    if (!code) throw Refusal{"余额不足，无法创建房间"};
    return packet_writer().i32(game_id).i32(room_id).last_text(*code, code_size);
}

packet_writer AuxiliaryServer::dismiss(packet_reader payload) {
    const int user_id = read_user(payload);
    const auto room = read_room(payload);
    if (room.owner != user_id) throw Refusal{"只有房主才能解散房间"};
    m_sandbox.private_rooms().dismiss(room);
    return packet_writer().u32(0);
}

packet_writer AuxiliaryServer::find(packet_reader payload) {
    const auto room = read_room(payload);
    if (room.played >= room.rounds) throw Refusal{"该房间的牌局已经结束"};
    return packet_writer()
        .i32(room.owner)
        .text(to_gbk(m_sandbox.ledger().user(room.owner).nickname), name_size)
        .i32(room.game_id)
        .i32(room.room_id)
        .zeros(16)
        .last_text(to_gbk(room.option), name_size);
}

packet_writer AuxiliaryServer::list(packet_reader payload) {
    const int user_id = read_user(payload);
    expect_end(payload);
    packet_writer records;
    for (const auto& room : m_sandbox.private_rooms().owned_by(user_id)) {
        records.text(room.code, code_size).i32(room.game_id).i32(room.room_id).zeros(4);
        records.i32(room.rounds).i32(room.played).zeros(4).text(to_gbk(room.name), name_size);
    }
    return records;
}

int AuxiliaryServer::read_user(packet_reader& payload) {
    const int id = payload.i32();
    if (!m_sandbox.ledger().find_by_session(id, payload.text(token_size))) throw Refusal{"登录已失效，请重新登录"};
    return id;
}

// The code is the last field of its request.
PrivateRoom AuxiliaryServer::read_room(packet_reader& payload) {
    const auto code = payload.text(code_size);
    expect_end(payload);
    if (const auto room = m_sandbox.private_rooms().find(code)) return *room;
    throw Refusal{"房间不存在，请核对房间号"};
}

}  // namespace sandbox
