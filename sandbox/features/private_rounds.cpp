// A private room lasts for the rounds that were paid for, and ends with its players' totals.

#include "sandbox/base/json.h"
#include "sandbox/rooms/room_server.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

// Ties private rooms to the events of a game: no one gets ready once the paid rounds are used up,
// each hand counts as a round when it starts, and its score changes are stored when it ends. After
// the last hand the table receives the totals per player. The number of rounds played lives with
// the private rooms, the scores in the ledger.
void check_rounds_left(Member& player) {
    if (!player.room.is_private()) return;
    const auto room = player.room.sandbox().private_rooms().find(player.private_code);
    if (!room) throw Refusal{"房间已经解散"};
    if (room->played >= room->rounds) throw Refusal{"该房间的牌局已经结束"};
}

// Looked up anew at each call, and callers take an empty result as nothing to do.
std::optional<PrivateRoom> private_room_at(const Table& table) {
    return table.room().sandbox().private_rooms().find(table.private_code());
}

void announce_round(const Table& table) {
    const auto room = private_room_at(table);
    if (room) table.send(tell::private_round, packet_writer().i32(room->played).i32(room->rounds).bytes(room->code));
}

void count_round(Table& table) {
    if (!table.room().is_private()) return;
    table.room().sandbox().private_rooms().count_round(table.private_code());
    // Must follow the count, since it reads the room again and sends the new number.
    announce_round(table);
}

// In the form that the hall's result board takes.
Json::Value totals_of(Ledger& ledger, const std::string& code) {
    Json::Value grades(Json::arrayValue);
    // Sums over all stored hands, so a player who left early still appears.
    for (const auto& row :
         ledger.query("select user, sum(change) as total from private_scores where code = ? group by user", {code})) {
        grades.append(object({{"name", ledger.user(row.integer("user")).nickname}, {"grade", row.integer("total")}}));
    }
    return object({{"room_code", code}, {"grade_list", grades}});
}

void keep_score(Table& table, const Outcomes& outcomes) {
    const auto room = private_room_at(table);
    if (!room) return;
    auto& ledger = table.room().sandbox().ledger();
    for (const auto& [user_id, change] : outcomes) {
        ledger.execute("insert into private_scores values(?, ?, ?)", {room->code, user_id, change});
    }
    // The round was counted when the hand started, so in the eighth hand of eight played is
    // already 8 here. The totals come after the loop, so that they include this hand.
    if (room->played >= room->rounds) table.send(tell::private_totals, to_text(totals_of(ledger, room->code)));
}

void install(Sandbox& sandbox) {
    sandbox.ledger().execute("create table if not exists private_scores(code text, user integer, change integer)");
    sandbox.rooms().events.game_opened += [](Member& player) { announce_round(*player.table); };
    sandbox.rooms().events.getting_ready += check_rounds_left;
    sandbox.rooms().events.hand_started += count_round;
    sandbox.rooms().events.hand_ended += keep_score;
}

const Feature feature(install);

}  // namespace
}  // namespace sandbox
