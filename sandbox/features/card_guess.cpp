// The card guess after a hand for gold: a win is doubled or lost, a loss is waived or doubled. Each guess is settled at
// once, since the client says nothing when the player stops.

#include "sandbox/base/tools.h"
#include "sandbox/rooms/room_server.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

constexpr int rounds_allowed = 3, seconds_to_pick = 15;

// What the last hand has brought the player so far.
struct Stake {
    std::int64_t amount;
    int round;
    std::int64_t fee;
};

void forget(Ledger& ledger, int user_id) { ledger.execute("delete from guesses where user = ?", {user_id}); }

void remember(Ledger& ledger, int user_id, std::int64_t amount, int round) {
    ledger.execute("insert or replace into guesses values(?, ?, ?)", {user_id, amount, round});
}

void close_guesses(Table& table) {
    for (const auto* player : table.players()) forget(table.room().sandbox().ledger(), player->user_id);
}

void open_guesses(Table& table, const Outcomes& outcomes) {
    auto& room = table.room();
    if (room.is_private() || room.is_red_packet()) return;
    for (const auto& [user_id, change] : outcomes) {
        const auto* member = table.find(user_id);
        if (member && !member->bot && change != 0) remember(room.sandbox().ledger(), user_id, change, 1);
    }
}

// The player must be able to pay for a wrong guess.
Stake checked_stake(const Member& player) {
    auto& room = player.room;
    const auto row = room.sandbox().ledger().query_one("select * from guesses where user = ?", {player.user_id});
    if (!row || room.fund() != fund_id::gold) throw Refusal{"打完一局，分出输赢后才能翻牌"};
    const int round = row->integer("round");
    const Stake stake{row->integer("amount"), round, round == 1 ? room.stake() / 10 : 0};
    room.check_enough_money(player, {stake.fee + std::abs(stake.amount)});
    return stake;
}

void offer(Member& player, packet_reader) {
    const auto stake = checked_stake(player);
    packet_writer terms;
    terms.u32(player.user_id).u32(stake.fee).u32(rounds_allowed - stake.round + 1).u32(seconds_to_pick);
    player.send(tell::guess_offer, terms.i64(stake.amount));
}

// Which card was picked makes no difference.
void guess(Member& player, packet_reader) {
    auto& sandbox = player.room.sandbox();
    const auto [before, round, fee] = checked_stake(player);
    const bool win = random_below(100) < sandbox.config().tables.guess_win_percent;
    const auto after = win == (before > 0) ? 2 * before : 0;
    const int next_round = win && after != 0 ? round + 1 : round;

    sandbox.ledger().add(player.user_id, fund_id::gold, after - before - fee);
    forget(sandbox.ledger(), player.user_id);
    if (after > 0 && next_round <= rounds_allowed) remember(sandbox.ledger(), player.user_id, after, next_round);
    player.send(tell::guess_result, packet_writer().u32(next_round).u32(rounds_allowed).i64(after).u8(win));
    sandbox.rooms().announce_score(player.user_id);
}

void install(Sandbox& sandbox) {
    sandbox.ledger().execute(
        "create table if not exists guesses(user integer primary key, amount integer, round integer)");
    auto& rooms = sandbox.rooms();
    rooms.on_seated(ask::open_guess, offer);
    rooms.on_seated(ask::guess, guess);
    rooms.events.hand_started += close_guesses;
    rooms.events.hand_ended += open_guesses;
}

const Feature feature(install);

}  // namespace
}  // namespace sandbox
