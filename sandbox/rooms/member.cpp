/*
 * Turns a member into the payloads that clients read and sends them over the member's connection.
 * The full and the score record share score_block(), which reads the ledger anew on each call,
 * while the status record needs only the member's own fields. Fields are written in a fixed order,
 * with zeros holding the places that carry nothing.
 */
#include "sandbox/rooms/member.h"

#include "sandbox/base/tools.h"
#include "sandbox/rooms/room.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

packet_writer score_block(const Member& member) {
    auto& ledger = member.room.sandbox().ledger();
    const auto user = ledger.user(member.user_id);
    // A sum without grouping yields one row even for a user with no hands, so there is a row to
    // dereference. A fled hand also counts as won, lost or drawn by its change.
    const auto hands = *ledger.query_one(
        "select sum(change > 0) as won, sum(change < 0) as lost, sum(change = 0) as drawn, sum(fled) as fled "
        "from hands where user = ?",
        {user.id});

    packet_writer block;
    block.i64(member.room.money(user.id)).i32(hands.integer("won") - hands.integer("lost"));
    for (const char* count : {"won", "lost", "drawn", "fled"}) block.i32(hands.integer(count));
    return block.i32(user.experience).zeros(80).i32(user.charm).zeros(4).i32(user.praise).zeros(4);
}

}  // namespace

int Member::table_id() const { return table ? table->id() : no_seat; }

void Member::send(Command command, std::string_view payload) const {
    // Bots and members whose seat is being kept have no connection; for them the message is
    // dropped, so callers needn't check.
    if (connection) connection->send(command.main, command.sub, payload);
}

void Member::hint(const std::string& text) const {
    const auto bytes = to_gbk(text);
    // The length is that of the converted text plus its closing zero byte: two bytes of text are
    // announced as 3.
    send(tell::system_message, packet_writer().u16(room_system::as_hint).u16(bytes.size() + 1).bytes(bytes).u8(0));
}

packet_writer Member::user_record() const {
    constexpr int nickname_descriptor = 10;
    constexpr std::size_t nickname_size = 32;
    auto& ledger = room.sandbox().ledger();
    const auto user = ledger.user(user_id);
    const auto nickname = packet_writer().last_text(to_gbk(user.nickname), nickname_size).data();

    packet_writer record;
    record.u16(user.face).u8(user.sex).u8(ledger.vip_level(user_id)).u32(user_id).u32(0).u32(user.rights).u32(0);
    record.u16(table_id()).u16(chair).u16(0).u8(static_cast<int>(status)).zeros(5);
    record.bytes(score_block(*this)).zeros(88);
    // The nickname varies in length, so it goes last, behind its size and descriptor, and the
    // fields before it keep their places.
    return record.u16(nickname.size()).u16(nickname_descriptor).bytes(nickname);
}

packet_writer Member::status_record() const {
    return packet_writer().u32(user_id).u16(table_id()).u16(chair).u16(0).u8(static_cast<int>(status)).u8(0);
}

packet_writer Member::score_record() const { return packet_writer().u32(user_id).zeros(4).bytes(score_block(*this)); }

}  // namespace sandbox
