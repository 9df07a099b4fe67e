/*
 * Keeps the members and tables of one room and decides who sits where. A logon runs through enter,
 * which finds or admits the member and then sends the room's state. A seat request runs through
 * sit_down, which picks a table and makes its checks before it empties a chair and seats the
 * member. Tables hold pointers to members stored in the room's map, so a member is taken off the
 * table before being erased. A playground tells everybody in it about a change, while other rooms
 * tell only the member's table.
 */
#include "sandbox/rooms/room.h"

#include <algorithm>

#include "core/tools/tools.h"
#include "sandbox/base/tools.h"
#include "sandbox/rooms/bots.h"
#include "sandbox/rooms/room_server.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

// Bits of the room's "limit" entry: 0xc turns on both mingold and maxgold, 0x4 mingold alone.
constexpr int minimum_applies = 0x4, maximum_applies = 0x8;
constexpr int gold_genre = 2;

// How many bots sit at each of a playground's first tables.
constexpr int regulars[] = {0, 2, 3, 1, 0, 3, 2, 0, 1, 3};

// Both ends are included: with least 1000 and most 5000, 5000 passes and 5001 does not. A negative
// most leaves the top open.
bool allows(const Room::Limits& limits, std::int64_t money) {
    return money >= limits.least && (limits.most < 0 || money <= limits.most);
}

}  // namespace

// A table's id is its index in m_tables, which sit_down relies on. Each table refers back to this
// room, so the room must stay where it was built.
Room::Room(Sandbox& sandbox, int game_id, int room_id) : m_sandbox(sandbox), m_game_id(game_id), m_room_id(room_id) {
    for (int id = 0; id < config()["tablecount"].asInt(); ++id) m_tables.emplace_back(*this, id);
}

RoomServer& Room::server() const { return m_sandbox.rooms(); }
const Json::Value& Room::config() const { return m_sandbox.config().room(m_game_id, m_room_id); }
bool Room::is_playground() const { return config()["type"].asInt() & hall::room_bit::playground; }
bool Room::is_private() const { return config()["mode"] == hall::room_modes::private_room; }
bool Room::is_red_packet() const { return config()["mode"] == hall::room_modes::red_packet; }

const Json::Value& Room::red_packet_config() const {
    const auto& game = find_in(m_sandbox.config().game_list["red_packet"], "id", m_game_id);
    return find_in(game["items"], "kind", config()["type"]);
}

std::int64_t Room::stake() const { return hall::class_tools::get_rule_value(config()["rule"].asString(), "base", 100); }
int Room::fund() const { return is_red_packet() ? beans_fund : fund_id::gold; }
std::int64_t Room::money(int user_id) const { return m_sandbox.ledger().balance(user_id, fund()); }

// Later sources only tighten the earlier ones: mingold can raise the minimum, maxgold counts only
// if the table's rule set no maximum, and the stake is the lowest minimum there is. With stake
// 100, mingold 50 and bit 0x4 set, least is 100; with mingold 5000 it is 5000.
Room::Limits Room::limits(int table_id) const {
    const auto& room = config();
    int least = red_packet_config()["limit"].asInt(), most = -1;
    std::string label;
    if (is_playground()) hall::class_tools::GetRuleInfo(room["rule"].asString(), table_id, most, least, label);
    if (room["limit"].asInt() & minimum_applies) least = std::max(least, room["mingold"].asInt());
    if (room["limit"].asInt() & maximum_applies && most < 0) most = room["maxgold"].asInt();
    return {std::max<std::int64_t>(least, stake()), most};
}

// The pointer leads into a map node, so it stays good while others come and go, until leave erases
// this member.
Member* Room::find(int user_id) {
    const auto found = m_members.find(user_id);
    return found == m_members.end() ? nullptr : &found->second;
}

void Room::send(Command command, std::string_view payload) const {
    for (const auto& [id, member] : m_members) member.send(command, payload);
}

Member& Room::enter(int user_id, Connection& connection, const std::string& private_code) {
    // Bots are members too, so once they are seated the map is no longer empty and later logons
    // skip this.
    if (m_members.empty() && is_playground() && m_sandbox.config().tables.bots) seat_regulars();

    auto* known = find(user_id);
    auto& member = known ? *known : admit({*this, user_id});
    if (member.status == Status::offline) set_status(member, Status::playing);
    // A table takes its code from its first player, so the code of somebody seated must not
    // change.
    if (!member.table) member.private_code = private_code;
    member.connection = &connection;

    member.send(tell::logon_accepted, packet_writer().u32(user_id));
    send_room(member);
    member.send(tell::logon_finished);
    return member;
}

Member& Room::admit(Member newcomer) {
    // The argument is a temporary, so the record is built from the stored copy, whose address
    // tables and callers may keep.
    auto& member = m_members.emplace(newcomer.user_id, newcomer).first->second;
    announce(member, tell::user_enters, member.user_record());
    return member;
}

void Room::send_room(const Member& member) const {
    member.send(tell::room_info,
                packet_writer().u16(m_game_id).u16(gold_genre).u16(m_tables.size()).u16(Hand::chair_count));
    member.send(tell::rule, packet_writer().zeros(4).last_text(to_gbk(config()["rule"].asString()), 1024));

    member.send(tell::user_enters, member.user_record());
    for (const auto& [id, other] : m_members) {
        // The member's own record went out just above, hence the second test below.
        const bool in_sight = is_playground() || (member.table && other.table == member.table);
        if (in_sight && &other != &member) member.send(tell::user_enters, other.user_record());
    }

    // Four bytes of header, then eight for each table: ten tables make 84 bytes.
    auto states = packet_writer().u16(m_tables.size()).zeros(2);
    for (const auto& table : m_tables) states.u8(0).u8(table.playing()).zeros(6);
    member.send(tell::all_tables, states);
}

void Room::seat_regulars() {
    for (std::size_t id = 0; id < std::min(m_tables.size(), std::size(regulars)); ++id) {
        m_tables[id].add_regulars(regulars[id]);
    }
}

void Room::leave(Member& member) {
    // The table must drop its pointer before the member is destroyed. Leaving in the middle of a
    // hand gives the hand up on the way.
    stand_up(member);
    member.connection = nullptr;
    set_status(member, Status::gone);
    // The key is copied because a reference to it would point into the very element that erase
    // destroys.
    m_members.erase(int{member.user_id});
}

void Room::sit_down(Member& member, int table_id, int chair) {
    // Only a playground lets a player name a seat; elsewhere the requested table and chair are
    // ignored.
    const bool any = chair == no_seat || !is_playground();
    if (member.in_hand() || (!any && table_id == member.table_id() && chair == member.chair)) {
        return member.send(tell::sit_again);
    }
    if (!any && (table_id >= std::ssize(m_tables) || chair >= Hand::chair_count)) {
        throw Refusal{"没有这个座位", remedy::none};
    }

    auto& table = !any ? m_tables[table_id] : is_private() ? private_table(member) : choose_table(member);
    // The search can end at the present table, for instance when the private code leads back to
    // it.
    if (&table == member.table && any) return member.send(tell::sit_again);
    if (table.playing()) throw Refusal{"这一桌正在游戏中，请稍后再试", remedy::none};
    if (any ? !table.chair_for_player() : table.at(chair) != nullptr) throw Refusal{"座位已经有人了", remedy::none};
    // The last check. From here on chairs change hands, and a Refusal would not put them back.
    check_money(member, table.id());

    if (any) chair = *table.chair_for_player();
    // A named chair was found empty above, so whoever sits here is a bot that chair_for_player
    // offered up.
    if (auto* bot = table.at(chair)) leave(*bot);
    stand_up(member);
    seat(member, table, chair);
}

void Room::check_enough_money(const Member& member, const Limits& limits) const {
    if (money(member.user_id) >= limits.least) return;
    const std::string name = is_red_packet() ? "金豆" : "金币";
    throw Refusal{name + "不足，至少需要" + std::to_string(limits.least) + name, remedy::shop};
}

void Room::check_money(const Member& member, int table_id) const {
    const auto range = limits(table_id);
    check_enough_money(member, range);
    // The minimum has already been met, so only too much money can fail here.
    if (!allows(range, money(member.user_id)))
        throw Refusal{"您的金币超出了上限，请将部分金币存入保险柜", remedy::bank};
}

// Players before bots, and bots before an empty table. When no table suits the player's money, any is as good for the
// refusal.
Table& Room::choose_table(const Member& member) {
    // Tuples compare from left to right: an open, suitable table with one player and no bots beats
    // one with three bots and no player. Among equals the first table wins.
    const auto merit = [&](const Table& table) {
        const bool open = &table != member.table && table.chair_for_player();
        const bool suits = open && allows(limits(is_playground() ? table.id() : 0), money(member.user_id));
        return std::tuple(open, suits, table.players().size(), table.members().size());
    };
    return *std::ranges::max_element(m_tables, {}, merit);
}

// The first of a group gets an empty table, and its code then leads the others there.
Table& Room::private_table(const Member& member) {
    for (auto& table : m_tables) {
        if (table.private_code() == member.private_code) return table;
    }
    return empty_table();
}

Table& Room::empty_table() {
    for (auto& table : m_tables) {
        if (table.members().empty()) return table;
    }
    throw Refusal{"房间已满，请稍后再试", remedy::none};
}

// Outside a playground, table mates learn of each other only now.
void Room::seat(Member& member, Table& table, int chair) {
    // Taken before the member is added, so that nobody is introduced to themselves.
    const auto mates = is_playground() ? std::vector<Member*>() : table.members();
    table.add(member, chair);
    for (const auto* mate : mates) {
        member.send(tell::user_enters, mate->user_record());
        mate->send(tell::user_enters, member.user_record());
    }
    announce(member, tell::user_score, member.score_record());
    set_status(member, Status::seated);
}

void Room::stand_up(Member& member) {
    // Table::remove clears member.table, yet the mates must still be told. They see the member as
    // gone, while the member goes on as standing in the room.
    auto* table = member.table;
    if (!table) return;
    table->remove(member);
    if (!is_playground()) {
        member.status = Status::gone;
        table->send(tell::user_status, member.status_record());
    }
    set_status(member, Status::standing);
}

void Room::set_status(Member& member, Status status) {
    member.status = status;
    announce(member, tell::user_status, member.status_record());
}

// Outside a playground, a member without a table is the only one to hear of the change.
void Room::announce(const Member& member, Command command, std::string_view payload) const {
    if (is_playground()) return send(command, payload);
    member.table ? member.table->send(command, payload) : member.send(command, payload);
}

Member& Room::add_bot(Table& table, int chair) {
    const int user_id = idle_bot(m_sandbox);
    top_up(user_id, table.id());
    auto& bot = admit({*this, user_id, true});
    seat(bot, table, chair);
    return bot;
}

// Only a shortage is corrected; a bot above the maximum keeps its money.
void Room::fund_bot(const Member& bot) {
    if (money(bot.user_id) >= limits(bot.table_id()).least) return;
    top_up(bot.user_id, bot.table_id());
    announce(bot, tell::user_score, bot.score_record());
}

// The operator gives a bot an amount that suits its table.
void Room::top_up(int user_id, int table_id) {
    const auto [least, most] = limits(table_id);
    // With least 1000, stake 100 and no maximum the ceiling is 21000; a maximum of 5000 lowers it
    // to 5000.
    const auto ceiling = most < 0 ? least + 200 * stake() : std::min(most, least + 200 * stake());
    // If random_below gives 30, the bot gets half of the range: 1000 + 20000 * 50 / 100 = 11000.
    const auto wanted = least + (ceiling - least) * (20 + random_below(70)) / 100;
    // The ledger takes a difference, which is negative when the bot holds more than wanted.
    m_sandbox.ledger().add(user_id, fund(), wanted - money(user_id));
}

}  // namespace sandbox
