// What a player can do to a table mate from the player card: praise, send gifts, kick and report.

#include <sstream>

#include "core/tools/tools.h"
#include "sandbox/rooms/room_server.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

// Handles requests that a seated player makes about others. Each handler reads its payload to the
// end and checks the target before it writes to the ledger, then tells the player, the table or
// both. Praises are remembered only until the next hand starts, while gifts and kicks use up props
// or money.
constexpr int kick_guard = 1006, first_gift = 1011, kick_card = 1016;
// Indexed by the gift number; the prop in the bag has the id first_gift plus that index. Gift 3 is
// prop 1014 and costs the receiver one charm.
constexpr int charm_of_gift[] = {1, 2, 5, -1, -2};

// The values go to the client as numbers in kick_result, so the order is part of the protocol.
enum class Kick { done, target_playing, target_outranks, no_kick_card, target_gone };

Ledger& ledger_of(const Member& member) { return member.room.sandbox().ledger(); }

// The sender named before the target is not trusted.
int read_target(packet_reader payload) {
    payload.skip(4);
    const int target = payload.i32();
    RoomServer::expect_end(payload);
    return target;
}

// The target must sit at the same table and be someone other than the player.
Member& mate(const Member& player, int user_id) {
    auto* found = player.table->find(user_id);
    if (!found || found == &player) throw Refusal{"对方已经离开"};
    return *found;
}

void praise(Member& player, packet_reader payload) {
    auto& ledger = ledger_of(player);
    const int target = mate(player, read_target(payload)).user_id;
    const bool again =
        ledger.query_one("select 1 from praises where actor = ? and target = ?", {player.user_id, target}).has_value();
    // The result is sent in both cases, and a repeated praise ends there without touching the
    // score.
    player.send(tell::praise_result, packet_writer().u32(again).u32(player.user_id).u32(target));
    if (again) return;

    ledger.execute("insert into praises values(?, ?)", {player.user_id, target});
    ledger.update(target, [](User& user) { ++user.praise; });
    player.room.server().announce_score(target);
}

// Runs when a hand starts, so a player can praise the same mate once between two starts.
void allow_new_praises(Table& table) {
    for (const auto* player : table.players()) {
        ledger_of(*player).execute("delete from praises where actor = ?", {player->user_id});
    }
}

std::int64_t gift_price(const Room& room, int gift) {
    const auto rule = room.config()["rule"].asString();
    // The last argument is the price list used when the room's rule names none.
    std::istringstream prices(hall::class_tools::get_rule_value(rule, "gift", "1000,2000,5000,1000,2000"));
    std::string price;
    // Reads gift + 1 fields and keeps the last: gift 2 gives 5000 from the list above. If the list
    // ends early, a failed getline leaves the previous price in place.
    for (int i = 0; i <= gift; ++i) std::getline(prices, price, ',');
    return hall::class_tools::to_int(price);
}

// Gifts in the bag go first. The rest are paid for, but never with what the table needs.
void send_gift(Member& player, packet_reader payload) {
    const int target_id = payload.i32(), gift = payload.u8(), count = payload.u8();
    RoomServer::expect_end(payload);
    // The index must be checked before charm_of_gift and the price list are used. It is unsigned,
    // so the upper bound is enough.
    if (gift >= std::ssize(charm_of_gift) || count == 0) throw Refusal{"没有这个礼物"};
    const auto& target = mate(player, target_id);

    auto& room = player.room;
    auto& ledger = ledger_of(player);
    // With 5 to send, 2 in the bag and a price of 1000, the bag gives 2 and the player pays 3000.
    const auto from_bag = std::min<std::int64_t>(count, ledger.balance(player.user_id, first_gift + gift));
    const auto price = (count - from_bag) * gift_price(room, gift);
    // The stake is added so that it remains after paying. Gifts wholly from the bag skip this
    // check. It has to come before the ledger changes below.
    if (price > 0) room.check_enough_money(player, {price + room.stake()});
    ledger.add(player.user_id, first_gift + gift, -from_bag);
    ledger.add(player.user_id, room.fund(), -price);
    ledger.update(target_id, [&](User& user) { user.charm += std::int64_t{count} * charm_of_gift[gift]; });

    room.server().announce_score(player.user_id);
    room.server().announce_score(target_id);
    player.table->send(tell::gift, packet_writer().u8(player.chair).u8(target.chair).u8(gift).u8(count));
}

Kick pay_for_kick(const Member& player, const Member* target) {
    auto& ledger = ledger_of(player);
    if (!target || target == &player) return Kick::target_gone;
    if (target->in_hand()) return Kick::target_playing;
    if (ledger.vip_level(target->user_id) > ledger.vip_level(player.user_id)) return Kick::target_outranks;
    if (ledger.statuses(target->user_id).contains(kick_guard)) throw Refusal{"对方使用了防踢卡，无法踢TA离开。"};
    // Taking the card is the last step, so a kick that fails an earlier check costs nothing. Equal
    // VIP levels do not protect the target.
    return ledger.add(player.user_id, kick_card, -1) ? Kick::done : Kick::no_kick_card;
}

void kick(Member& player, packet_reader payload) {
    const int target_id = read_target(payload);
    // A missing target is not refused here, as mate would do, because the client expects it as a
    // kick_result.
    auto* target = player.table->find(target_id);
    const auto result = pay_for_kick(player, target);
    player.send(tell::kick_result, packet_writer().u32(static_cast<int>(result)).u32(player.user_id).u32(target_id));
    if (result != Kick::done) return;

    // The notice goes out while the target is still at the table, so the target gets it too.
    player.table->send(tell::kick_notice, packet_writer().u32(player.user_id).u32(target_id));
    // A bot leaves the room altogether; a player only loses the seat.
    target->bot ? player.room.leave(*target) : player.room.stand_up(*target);
}

void report(Member& player, packet_reader payload) {
    std::array<int, 8> targets;
    // All eight slots are read whatever the count, since the fields after them have fixed places.
    for (int& target : targets) target = payload.i32();
    const std::size_t count = payload.u16();
    payload.skip(2);
    const int kind = payload.i32();
    RoomServer::expect_end(payload);

    // The count comes from the client and is capped at the eight slots.
    for (std::size_t i = 0; i < std::min(count, targets.size()); ++i) {
        ledger_of(player).execute("insert into reports values(?, ?, ?)", {player.user_id, targets[i], kind});
    }
    player.hint("举报已提交，我们会尽快核实");
}

void install(Sandbox& sandbox) {
    sandbox.ledger().execute("create table if not exists praises(actor integer, target integer)");
    sandbox.ledger().execute("create table if not exists reports(reporter integer, target integer, kind integer)");
    auto& rooms = sandbox.rooms();
    // The handlers use player.table without checking it, so they need on_seated.
    rooms.on_seated(ask::praise, praise);
    rooms.on_seated(ask::gift, send_gift);
    rooms.on_seated(ask::kick, kick);
    rooms.on_seated(ask::report, report);
    rooms.events.hand_started += allow_new_praises;
}

const Feature feature(install);

}  // namespace
}  // namespace sandbox
