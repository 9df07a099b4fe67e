/*
 * Takes the packets of all room connections and turns them into calls on rooms and tables. A
 * connection is tied to its member by client.user_id, which log_on sets once its checks have
 * passed; until then a logon is the only command accepted. After that, on_packet looks up the
 * command's handler and runs it for the member. A Refusal thrown on the way ends up in refuse,
 * which picks the reply that fits the command.
 */
#include "sandbox/rooms/room_server.h"

#include "engine/base/text.h"
#include "sandbox/base/tools.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

// The client reads the room to return to from the code.
int still_in(const Room& room) { return room.game_id() * 1000 + room.room_id() + 100; }

}  // namespace

RoomServer::RoomServer(Sandbox& sandbox) : PacketServer(sandbox, Service::room) {
    sandbox.ledger().execute("create table if not exists bots(user integer primary key)");
    // Table::settle inserts its values without naming columns, so their order here must match that
    // statement.
    sandbox.ledger().execute(
        "create table if not exists hands(user integer, game integer, change integer, fled integer, day integer)");
    add_table_commands();
}

void RoomServer::add_table_commands() {
    on(ask::sit_down, [](Member& player, packet_reader payload) {
        // The declarators are read in order, table before chair. A chair of no_seat asks for any
        // place.
        const int table = payload.u16(), chair = payload.u16();
        payload.skip(3);
        expect_end(payload);
        player.room.sit_down(player, table, chair);
    });
    // Leaving the game only gives up the seat; the member stays in the room.
    for (const auto command : {ask::stand_up, ask::leave_game}) {
        on(command, [](Member& player, packet_reader) { player.room.stand_up(player); });
    }
    on_seated(ask::game_options, [this](Member& player, packet_reader) {
        player.table->send_scene(player);
        events.game_opened(player);
    });
    on_seated(ask::ready, [](Member& player, packet_reader) { player.table->set_ready(player); });
    on_seated(ask::draw, [](Member& player, packet_reader) { player.table->draw(player); });
    on_seated(ask::stand, [](Member& player, packet_reader) { player.table->stand(player); });
}

// A command has one handler: registering it again replaces the former one.
void RoomServer::on(Command command, Handler handler) { m_handlers[command] = std::move(handler); }

void RoomServer::on_seated(Command command, Handler handler) {
    // The seat is tested when the command arrives, not when the handler is registered. Without a
    // table the command is dropped in silence.
    on(command, [handler = std::move(handler)](Member& player, packet_reader payload) {
        if (player.table) handler(player, payload);
    });
}

Member* RoomServer::find(int user_id) {
    for (auto& [port, room] : m_rooms) {
        if (auto* member = room.find(user_id)) return member;
    }
    return nullptr;
}

void RoomServer::announce_score(int user_id) {
    const Transaction transaction(m_sandbox.ledger());
    // A user in no room is skipped. This happens at the end of a hand for a player who left
    // halfway.
    if (const auto* member = find(user_id)) member->room.announce(*member, tell::user_score, member->score_record());
}

void RoomServer::on_packet(Connection& client, const Packet& packet) {
    const Command command{packet.main, packet.sub};
    auto* player = find(client.user_id);
    if (!player) return command == ask::logon ? log_on(client, packet_reader(packet.payload)) : client.close();
    // A command without a handler is ignored, and the connection stays open.
    if (const auto found = m_handlers.find(command); found != m_handlers.end()) {
        found->second(*player, packet_reader(packet.payload));
    }
}

void RoomServer::on_close(Connection& client) {
    auto* player = find(client.user_id);
    if (!player) return;
    player->connection = nullptr;
    // A player in a hand keeps the seat as offline; the turn timer stands for them, and
    // Table::end_hand removes them if they have not returned.
    player->in_hand() ? player->room.set_status(*player, Status::offline) : player->room.leave(*player);
}

void RoomServer::refuse(Connection& client, const Packet& packet, const Refusal& refusal) {
    const Command command{packet.main, packet.sub};
    const auto text = to_gbk(refusal.message);
    const auto* player = find(client.user_id);
    packet_writer reply;
    // Without a member it was the logon that failed, so the connection is of no further use.
    if (!player) {
        client.send(tell::logon_refused.main, tell::logon_refused.sub, reply.i32(refusal.code).bytes(text).u8(0));
        client.close();
    } else if (command == ask::sit_down) {
        player->send(tell::sit_refused, reply.text(text, room_user::refusal_text_size).u16(refusal.code));
    } else if (command == ask::bank_access || command == ask::bank_query) {
        player->send(tell::bank_refused, reply.i32(refusal.code).zeros(4).bytes(text).u8(0));
    } else if (command == ask::ready && refusal.code == remedy::shop) {
        player->send(tell::too_poor, reply.i32(refusal.code).bytes(text).u8(0));
    } else {
        player->hint(refusal.message);
    }
}

void RoomServer::log_on(Connection& client, packet_reader payload) {
    const int private_number = payload.i32();
    payload.skip(4);
    const int user_id = payload.i32();
    payload.skip(room_logon::secret_size);  // the password's digest: the session says as much
    const auto session = payload.text(room_logon::secret_size);
    // Two bytes and five u32 fields, 22 bytes in all, which bring the request to 100.
    payload.skip(22);
    expect_end(payload);

    const auto user = m_sandbox.ledger().find_by_session(user_id, session);
    if (!user) throw Refusal{"登录已失效，请重新登录"};
    auto& room = room_at(client.port());
    if (room.config()["type"].asInt() & hall::room_bit::testers_only && !(user->rights & right_bit::tester)) {
        throw Refusal{"该房间仅对测试人员开放"};
    }
    // Settled before the earlier visit ends, so that a wrong room number leaves that visit
    // untouched.
    const auto code = checked_private_code(room, user_id, private_number);

    end_earlier_visit(user_id, room);
    // Not set any earlier: refuse would otherwise take a failed logon for a command of a member
    // already here.
    client.user_id = user_id;
    room.enter(user_id, client, code);
}

Room& RoomServer::room_at(int port) {
    // The port is looked up even if its room exists, so a room taken off the list admits nobody
    // new.
    const auto& entry = find_in(m_sandbox.config().game_list["room"], "port", port);
    if (entry.isNull()) throw Refusal{"房间已关闭"};
    // The room is built in its map node on the first logon and only found after that. It must not
    // move, since its tables refer to it.
    return m_rooms.try_emplace(port, m_sandbox, entry["gameid"].asInt(), entry["roomid"].asInt()).first->second;
}

// A client goes on sending its last code to other rooms, and has none when it returns to a hand after a restart.
std::string RoomServer::checked_private_code(const Room& room, int user_id, int number) {
    if (!room.is_private()) return "";
    if (const auto* member = find(user_id); member && member->in_hand()) return member->private_code;
    // Codes are compared as text of six digits: 42 becomes "000042".
    const auto found = m_sandbox.private_rooms().find(engine::format("%06d", number));
    if (!found || found->game_id != room.game_id()) throw Refusal{"房间不存在，请核对房间号"};
    // With 8 rounds, a room that has played 7 still admits players and one that has played 8 does
    // not.
    if (found->played >= found->rounds) throw Refusal{"该房间的牌局已经结束"};
    return found->code;
}

// Only a seat in a running hand is kept.
void RoomServer::end_earlier_visit(int user_id, const Room& room) {
    auto* member = find(user_id);
    if (!member) return;
    // For game 12 and room 3 the code is 12103.
    if (member->in_hand() && &member->room != &room) throw Refusal{"您还在其他房间的牌局中", still_in(member->room)};
    // Both links are cut before closing, so on_close of the old connection no longer finds this
    // member and cannot end the new visit.
    if (auto* earlier = std::exchange(member->connection, nullptr)) {
        earlier->user_id = 0;
        earlier->close();
    }
    // A member in a hand of this same room stays, and Room::enter takes up that place.
    if (!member->in_hand()) member->room.leave(*member);
}

}  // namespace sandbox
