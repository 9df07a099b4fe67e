/*
 * Keeps private rooms as rows of one table in the ledger's database, so the class itself holds no
 * room state. A row begins when create() has charged the owner, counts its rounds through
 * count_round() and ends with dismiss(), which pays the cost back if no round was played. The
 * lookups turn rows into PrivateRoom copies, which don't follow later changes to the row.
 */
#include "sandbox/ledger/private_rooms.h"

#include "engine/base/text.h"

namespace sandbox {
namespace {

// The step is prime, so a million rooms pass before a code repeats. The first codes begin with a zero.
std::string code_of(std::int64_t serial) { return engine::format("%06d", static_cast<int>(serial * 12347 % 1000000)); }

// Fills the struct by position, so the values must stay in the order of PrivateRoom's fields.
PrivateRoom read_room(const Row& row) {
    return {row.text("code"),      row.integer("owner"), row.integer("game"), row.integer("room"),
            row.text("name"),      row.text("option"),   row.integer("fund"), row.integer("cost"),
            row.integer("rounds"), row.integer("played")};
}

}  // namespace

PrivateRooms::PrivateRooms(Ledger& ledger) : m_ledger(ledger) {
    // With autoincrement the serial of a deleted row isn't handed out again, so a dismissed room's
    // code doesn't go to the next room.
    m_ledger.execute(
        "create table if not exists private_rooms(serial integer primary key autoincrement, code text, owner integer, "
        "game integer, room integer, name text, option text, fund integer, cost integer, rounds integer, "
        "played integer)");
}

std::optional<std::string> PrivateRooms::create(const PrivateRoom& room) {
    const Transaction transaction(m_ledger);
    if (!m_ledger.add(room.owner, room.fund_id, -room.cost)) return std::nullopt;
    const auto serial = m_ledger.insert(
        "insert into private_rooms values(null, '', ?, ?, ?, ?, ?, ?, ?, ?, 0)",
        {room.owner, room.game_id, room.room_id, room.name, room.option, room.fund_id, room.cost, room.rounds});
    // The code follows from the serial, which is known only after the insert, hence the empty code
    // at first. Serial 81 gives 1000107, cut to 000107.
    m_ledger.execute("update private_rooms set code = ? where serial = ?", {code_of(serial), serial});
    return code_of(serial);
}

std::optional<PrivateRoom> PrivateRooms::find(const std::string& code) {
    const auto row = m_ledger.query_one("select * from private_rooms where code = ?", {code});
    return row ? std::optional(read_room(*row)) : std::nullopt;
}

std::vector<PrivateRoom> PrivateRooms::owned_by(int user_id) {
    std::vector<PrivateRoom> rooms;
    for (const auto& row : m_ledger.query("select * from private_rooms where owner = ? order by serial", {user_id})) {
        rooms.push_back(read_room(row));
    }
    return rooms;
}

void PrivateRooms::count_round(const std::string& code) {
    m_ledger.execute("update private_rooms set played = played + 1 where code = ?", {code});
}

void PrivateRooms::dismiss(const PrivateRoom& room) {
    const Transaction transaction(m_ledger);
    // Only the call that really deleted the row pays back, so dismissing a room twice refunds it
    // once.
    const bool existed = m_ledger.execute("delete from private_rooms where code = ?", {room.code}) > 0;
    if (existed && room.played == 0) m_ledger.add(room.owner, room.fund_id, room.cost);
}

}  // namespace sandbox
