/*
 * Enters a room as one user and plays by sending a command and reading packets until the answer
 * comes. Every read goes through wait_for_any, which also notes this user's table and chair from
 * the packets it passes. The seat is therefore only as fresh as the last wait, and the turn and
 * result methods rely on it.
 */
#include "support/room_visitor.h"

#include <algorithm>

#include "sandbox/base/tools.h"

namespace test {

using hall::packet_reader;
using hall::packet_writer;
using sandbox::Command;
using sandbox::Status;
namespace ask = sandbox::ask;
namespace tell = sandbox::tell;

namespace {

bool is(const hall::packet& packet, Command command) { return Command{packet.main, packet.sub} == command; }

}  // namespace

RoomVisitor::RoomVisitor(sandbox::Sandbox& sandbox, int user_id, int game_id, int room_id,
                         const std::string& private_code)
    : m_user_id(user_id), m_connection(sandbox, sandbox.config().room(game_id, room_id)["port"].asInt()) {
    auto user = sandbox.ledger().user(user_id);
    // The temporary player's push connection closes with this statement; only the user data, with
    // its session, is kept.
    if (user.session.empty()) user = RemotePlayer(sandbox, user_id).user;

    packet_writer logon;
    logon.u32(std::atoi(private_code.c_str())).u32(0).u32(user_id);
    send(ask::logon, logon.text(sandbox::md5(user.password), 33).text(user.session, 33).zeros(22));
    const auto reply = wait_for_any({tell::logon_finished, tell::logon_refused});
    if (is(reply, tell::logon_refused)) m_refusal = packet_reader(reply.payload).i32();
}

std::string RoomVisitor::sit_down(int table, int chair) {
    send(ask::sit_down, packet_writer().u16(table).u16(chair).zeros(3));
    // Status packets of other users also end the wait, so the loop goes on until this player's own
    // seat is set and differs from the one before. Asking for the seat already held changes
    // nothing, and then only sit_again or a refusal ends it.
    for (const std::pair before(m_table, m_chair);
         m_table == sandbox::no_seat || before == std::pair(m_table, m_chair);) {
        const auto reply = wait_for_any({tell::user_status, tell::sit_refused, tell::sit_again});
        if (is(reply, tell::sit_refused)) return sandbox::from_gbk(packet_reader(reply.payload).rest_text());
        if (is(reply, tell::sit_again)) break;
    }
    send(ask::game_options, packet_writer().u8(0));
    return "";
}

void RoomVisitor::stand_up() {
    send(ask::stand_up);
    wait_for_status(m_user_id, Status::standing);
}

void RoomVisitor::say(const std::string& text) {
    // The length includes the closing zero byte: "hi" is sent as 3.
    send(ask::chat, packet_writer().u16(text.size() + 1).zeros(6).u32(m_user_id).zeros(4).bytes(text).u8(0));
}

std::string RoomVisitor::wait_for_turn() {
    for (;;) {
        // The first byte of a hand is the chair whose turn it is; hands for other chairs are
        // dropped.
        if (auto hand = wait_for(tell::hand); hand[0] == m_chair) return hand;
    }
}

// Call it at this player's turn, as it stands at once, and again whenever a hand names this chair.
int RoomVisitor::play_out_hand() {
    for (send(ask::stand);;) {
        const auto packet = wait_for_any({tell::hand, tell::result});
        packet_reader payload(packet.payload);
        if (is(packet, tell::result)) {
            // The result holds 4 bytes for each chair in order, so chair 2 starts at byte 8.
            payload.skip(std::size_t{4} * m_chair);
            return payload.i32();
        }
        if (payload.u8() == m_chair) send(ask::stand);
    }
}

void RoomVisitor::send(Command command, std::string_view payload) {
    m_connection.send(command.main, command.sub, payload);
}

std::string RoomVisitor::wait_for(Command command) { return wait_for_any({command}).payload; }

void RoomVisitor::wait_for_status(int user_id, Status status) {
    for (;;) {
        const auto record = wait_for(tell::user_status);
        // The status follows the id (4 bytes) and three 16-bit fields, hence byte 10.
        if (packet_reader(record).i32() == user_id && record[10] == static_cast<int>(status)) return;
    }
}

hall::packet RoomVisitor::wait_for_any(std::initializer_list<Command> commands) {
    while (const auto packet = m_connection.receive()) {
        const bool enters = is(*packet, tell::user_enters);
        packet_reader payload(packet->payload);
        // An enter record has its id at byte 4 and its table at byte 20, while a status record
        // starts with the id and has the table right after it. The id must be read before the
        // second skip.
        if (enters) payload.skip(4);
        if ((enters || is(*packet, tell::user_status)) && payload.i32() == m_user_id) {
            if (enters) payload.skip(12);
            m_table = payload.u16();
            m_chair = payload.u16();
        }
        if (std::ranges::count(commands, Command{packet->main, packet->sub})) return *packet;
    }
    throw std::runtime_error("room packet " + std::to_string(commands.begin()->main) + "/" +
                             std::to_string(commands.begin()->sub) + " did not come");
}

}  // namespace test
