// One table of a room: who sits at it, and the hands that they play.
#pragma once

#include <optional>

#include "sandbox/rooms/hand.h"
#include "sandbox/rooms/member.h"

namespace sandbox {

// What a hand brought one of those who were dealt in; that user may have left since.
struct Outcome {
    int user_id = 0;
    std::int64_t change = 0;
};
using Outcomes = std::array<Outcome, Hand::chair_count>;

// Use it only inside a transaction. Players sit down and stand up through the Room.
class Table {
public:
    Table(Room& room, int id) : m_room(room), m_id(id) {}

    Room& room() const { return m_room; }
    int id() const { return m_id; }
    bool playing() const { return m_hand.has_value(); }
    Member* at(int chair) const { return m_chairs.at(chair); }
    Member* find(int user_id) const;
    std::vector<Member*> members() const;
    std::vector<Member*> players() const;  // those who are not bots
    // The private room that its players came for, if any.
    std::string private_code() const;
    // A free chair, else a bot's; nothing during a hand.
    std::optional<int> chair_for_player() const;

    void send(Command command, std::string_view payload = {}) const;

    void add(Member& member, int chair);
    void remove(Member& member);
    // Seats bots that stay when no player is there. A full table of them looks busy, but nobody takes a turn.
    void add_regulars(int count);

    // The commands of the game.
    void send_scene(const Member& member) const;
    void set_ready(Member& member);
    void draw(const Member& member) { take_turn(member, &Hand::draw); }
    void stand(const Member& member) { take_turn(member, &Hand::stand); }

private:
    std::optional<int> free_chair() const;
    bool wants_bots() const;
    void wake_later();
    void take_next_step();

    void start_hand();
    void take_turn(const Member& member, void (Hand::*move)());
    void play_for_bot();
    void start_turn();
    void end_hand();
    void settle();

    packet_writer hand_for(const Member& member) const;
    void send_hand() const;
    void announce_state() const;

    Room& m_room;
    const int m_id;
    std::array<Member*, Hand::chair_count> m_chairs{};
    std::size_t m_regulars = 0;

    std::optional<Hand> m_hand;
    Outcomes m_outcomes;
    std::int64_t m_turn_ends = 0;
    Timer m_timer;
};

}  // namespace sandbox
