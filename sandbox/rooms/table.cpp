/*
 * Runs one table through its cycle: chairs fill up, everybody gets ready, a hand is played turn by
 * turn, the pot is settled, and the wait begins again. Between hands take_next_step lets bots
 * come, go and get ready; during a hand start_turn follows each move and decides what happens
 * next. Both use the same m_timer, so one pending step replaces another. Players' commands and the
 * timer end in the same methods, so a move takes the same path whoever makes it.
 */
#include "sandbox/rooms/table.h"

#include <algorithm>

#include "sandbox/base/tools.h"
#include "sandbox/rooms/room_server.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

// A bot with 15 points draws, one with 16 stands.
constexpr int bot_stands_at = 16;

// True for an empty list as well, so wants_bots first makes sure that there are players.
bool all_ready(const std::vector<Member*>& members) {
    return std::ranges::all_of(members, [](const Member* member) { return member->status == Status::ready; });
}

}  // namespace

Member* Table::find(int user_id) const {
    for (auto* member : members()) {
        if (member->user_id == user_id) return member;
    }
    return nullptr;
}

// A fresh list in chair order, so a caller may unseat members while walking through it.
std::vector<Member*> Table::members() const {
    std::vector seated(m_chairs.begin(), m_chairs.end());
    std::erase(seated, nullptr);
    return seated;
}

std::vector<Member*> Table::players() const {
    auto seated = members();
    std::erase_if(seated, [](const Member* member) { return member->bot; });
    return seated;
}

std::string Table::private_code() const { return players().empty() ? "" : players().front()->private_code; }

std::optional<int> Table::free_chair() const {
    const auto found = std::ranges::find(m_chairs, nullptr);
    return found == m_chairs.end() ? std::nullopt : std::optional<int>(found - m_chairs.begin());
}

std::optional<int> Table::chair_for_player() const {
    if (playing()) return std::nullopt;
    if (const auto chair = free_chair()) return chair;
    // No chair is empty at this point, so each pointer can be followed.
    for (const auto* member : m_chairs) {
        if (member->bot) return member->chair;
    }
    return std::nullopt;
}

void Table::send(Command command, std::string_view payload) const {
    for (const auto* member : members()) member->send(command, payload);
}

// Tells nobody; Room::seat does that afterwards. Each arrival starts the bots' waiting time anew.
void Table::add(Member& member, int chair) {
    m_chairs.at(chair) = &member;
    member.table = this;
    member.chair = chair;
    member.status = Status::seated;
    wake_later();
}

void Table::remove(Member& member) {
    // The chair number is still needed below, after the member has lost it.
    const int chair = std::exchange(member.chair, no_seat);
    m_chairs.at(chair) = nullptr;
    member.table = nullptr;
    member.status = Status::standing;
    if (!playing()) return wake_later();

    // The end of the hand is already on the timer.
    if (m_hand->over()) return;
    const int turn = m_hand->turn();
    m_hand->give_up(chair);
    // If the turn has not moved, the player whose turn it is keeps the running deadline and the
    // others just see the new state. Otherwise a new turn begins.
    m_hand->turn() == turn ? send_hand() : start_turn();
}

void Table::add_regulars(int count) {
    // take_next_step keeps this many bots when no player is left. The count must not exceed the
    // free chairs.
    m_regulars = count;
    for (int i = 0; i < count; ++i) m_room.set_status(m_room.add_bot(*this, *free_chair()), Status::ready);
    if (!free_chair()) start_hand();
}

void Table::send_scene(const Member& member) const {
    member.send(tell::game_status, packet_writer().u8(playing()).u8(0));
    packet_writer scene;
    scene.i32(m_room.stake());
    // The stake is sent in any case; the cards follow only while a hand is running.
    if (playing()) scene.bytes(hand_for(member));
    member.send(tell::game_scene, scene);
}

void Table::set_ready(Member& member) {
    if (member.status != Status::seated) return;
    // Listeners and the money check may throw, so both come before the status changes.
    m_room.server().events.getting_ready(member);
    m_room.check_enough_money(member, m_room.limits(m_id));
    m_room.server().announce_score(member.user_id);  // the player may have been to the shop
    m_room.set_status(member, Status::ready);
    !free_chair() && all_ready(members()) ? start_hand() : wake_later();
}

// Where players pick their company, bots leave the chairs free for as long as they can.
bool Table::wants_bots() const {
    if (players().empty() || !m_room.sandbox().config().tables.bots) return false;
    // In a playground or private room, two players of whom one is ready get no bots yet. Other
    // rooms fill up at once.
    return all_ready(players()) || !(m_room.is_playground() || m_room.is_private());
}

void Table::wake_later() {
    m_timer = m_room.server().after(m_room.sandbox().config().tables.bot_milliseconds, [this] { take_next_step(); });
}

// Between hands the bots do one thing at a time.
void Table::take_next_step() {
    const auto seated = members();
    // With two regulars and three bots seated, the one in the last chair goes. Leaving sets the
    // timer again through remove, as joining does through add, so the next step follows by itself.
    if (players().empty() && seated.size() > m_regulars) return m_room.leave(*seated.back());
    if (const auto chair = free_chair(); chair && wants_bots()) return void(m_room.add_bot(*this, *chair));
    for (auto* member : seated) {
        if (!member->bot || member->status == Status::ready) continue;
        m_room.fund_bot(*member);
        m_room.set_status(*member, Status::ready);
    }
    // If a player is not ready yet, no timer is set here: set_ready or a change of seats carries
    // on.
    if (!free_chair() && all_ready(seated)) start_hand();
}

void Table::start_hand() {
    m_hand.emplace(m_room.sandbox().config().tables.top_cards);
    for (auto* member : m_chairs) {
        // The user id is kept apart from the chair, so that settle can still charge somebody who
        // leaves during the hand.
        m_outcomes[member->chair] = {member->user_id};
        m_room.set_status(*member, Status::playing);
    }
    announce_state();
    m_room.server().events.hand_started(*this);
    m_timer.reset();
    // Bots among themselves only show a table in play: with no timer set, their hand does not move
    // on.
    if (!players().empty()) start_turn();
}

void Table::take_turn(const Member& member, void (Hand::*move)()) {
    // A command out of turn, such as one that arrives after the time ran out, changes nothing.
    if (!playing() || m_hand->turn() != member.chair) return;
    (*m_hand.*move)();
    start_turn();
}

void Table::play_for_bot() {
    m_hand->points(m_hand->turn()) < bot_stands_at ? m_hand->draw() : m_hand->stand();
    start_turn();
}

void Table::start_turn() {
    const auto& settings = m_room.sandbox().config().tables;
    // Set before send_hand, which works out the seconds left from it. A player who draws and keeps
    // the turn gets the full time again.
    m_turn_ends = now() + settings.turn_seconds;
    send_hand();
    if (m_hand->over()) {
        // Not at once: this may be in the middle of a player's leaving.
        m_timer = m_room.server().after(0, [this] { end_hand(); });
    } else if (auto* member = at(m_hand->turn()); member->bot) {
        m_timer = m_room.server().after(settings.bot_milliseconds, [this] { play_for_bot(); });
    } else {
        // Time running out counts as standing, which also moves the hand past a player who is
        // offline.
        m_timer = m_room.server().after(settings.turn_seconds * 1000, [this, member] { stand(*member); });
    }
}

void Table::end_hand() {
    // Needs the hand for its winners, so it comes before the reset. What follows must already find
    // the table idle.
    settle();
    m_hand.reset();

    packet_writer result;
    for (const auto& outcome : m_outcomes) {
        result.i32(outcome.change);
        m_room.server().announce_score(outcome.user_id);
    }
    send(tell::result, result);
    announce_state();
    for (auto* member : members()) m_room.set_status(*member, Status::seated);
    m_room.server().events.hand_ended(*this, m_outcomes);

    // Players who lost their connection kept their seats until now. With the hand gone, their
    // leaving gives nothing up.
    for (auto* player : players()) {
        if (!player->connection) m_room.leave(*player);
    }
    wake_later();
}

// Money can be spent elsewhere during a hand, so a loser pays no more than is left.
void Table::settle() {
    // Without a winner nobody pays and the pot stays 0, but the hand is still recorded.
    const auto winners = m_hand->winners();
    std::int64_t pot = 0;
    for (int chair = 0; chair < Hand::chair_count && !winners.empty(); ++chair) {
        if (std::ranges::count(winners, chair)) continue;
        // With a stake of 100, a loser who has 40 left pays 40.
        m_outcomes[chair].change = -std::min(m_room.stake(), m_room.money(m_outcomes[chair].user_id));
        pot -= m_outcomes[chair].change;
    }
    // Dividing what is left by the winners still to come loses nothing to rounding: a pot of 100
    // for three is paid as 33, 33 and 34.
    for (auto left = std::ssize(winners); const int chair : winners) {
        m_outcomes[chair].change = pot / left--;
        pot -= m_outcomes[chair].change;
    }

    auto& ledger = m_room.sandbox().ledger();
    for (int chair = 0; const auto& [user_id, change] : m_outcomes) {
        ledger.add(user_id, m_room.fund(), change);
        ledger.update(user_id, [](User& user) { ++user.experience; });
        ledger.execute("insert into hands values(?, ?, ?, ?, ?)",
                       {user_id, m_room.game_id(), change, m_hand->gave_up(chair++), today()});
    }
}

packet_writer Table::hand_for(const Member& member) const {
    // The field is one byte, so 300 seconds show as 255 and a deadline that has passed shows as 0.
    const auto seconds_left = std::clamp<std::int64_t>(m_turn_ends - now(), 0, 255);
    return packet_writer().u8(m_hand->turn()).u8(seconds_left).bytes(m_hand->seen_from(member.chair));
}

void Table::send_hand() const {
    // Each player gets a packet of their own, because the cards are written as seen from that
    // chair.
    for (const auto* member : players()) member->send(tell::hand, hand_for(*member));
}

void Table::announce_state() const {
    const auto state = packet_writer().u16(m_id).u8(playing()).u8(0).zeros(4);
    // In a playground people pick tables by sight, so the whole room learns of the state;
    // elsewhere only this table does.
    m_room.is_playground() ? m_room.send(tell::one_table, state) : send(tell::one_table, state);
    send(tell::game_status, packet_writer().u8(playing()).u8(0));
}

}  // namespace sandbox
