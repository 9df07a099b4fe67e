// One room of the game list: its members, its tables, and who may sit where.
#pragma once

#include <json/value.h>

#include <deque>
#include <map>

#include "sandbox/rooms/table.h"

namespace sandbox {

class RoomServer;

// Use it only inside a transaction.
class Room {
public:
    struct Limits {
        std::int64_t least = 0;
        std::int64_t most = -1;  // negative: none
    };

    Room(Sandbox& sandbox, int game_id, int room_id);

    Sandbox& sandbox() const { return m_sandbox; }
    RoomServer& server() const;
    int game_id() const { return m_game_id; }
    int room_id() const { return m_room_id; }

    // Its entry in the game list, and what follows from that.
    const Json::Value& config() const;
    bool is_playground() const;
    bool is_private() const;
    bool is_red_packet() const;
    // A red-packet room's item of the game list's "red_packet"; else the null value.
    const Json::Value& red_packet_config() const;
    std::int64_t stake() const;
    Limits limits(int table_id) const;
    int fund() const;  // what is played for
    std::int64_t money(int user_id) const;

    Member* find(int user_id);
    void send(Command command, std::string_view payload) const;

    // Answers a logon. A user who is still here takes up the old place.
    Member& enter(int user_id, Connection& connection, const std::string& private_code);
    // The member is destroyed.
    void leave(Member& member);
    // With no chair, the room picks a seat at another table than the present one. Throws a Refusal.
    void sit_down(Member& member, int table_id, int chair);
    void stand_up(Member& member);
    void check_enough_money(const Member& member, const Limits& limits) const;

    // These tell everybody who can see the member.
    void set_status(Member& member, Status status);
    void announce(const Member& member, Command command, std::string_view payload) const;

    Member& add_bot(Table& table, int chair);
    void fund_bot(const Member& bot);

private:
    Member& admit(Member member);
    void send_room(const Member& member) const;
    void seat_regulars();

    void check_money(const Member& member, int table_id) const;
    Table& choose_table(const Member& member);
    Table& private_table(const Member& member);
    Table& empty_table();
    void seat(Member& member, Table& table, int chair);
    void top_up(int user_id, int table_id);

    Sandbox& m_sandbox;
    const int m_game_id, m_room_id;
    std::map<int, Member> m_members;
    std::deque<Table> m_tables;
};

}  // namespace sandbox
