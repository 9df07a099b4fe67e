// The room server: logs players on to the room of the port they came to, and hands their commands on.
#pragma once

#include "sandbox/rooms/room.h"

namespace sandbox {

// events.hand_started += [](Table& table) { ... };
template <class... Arguments>
class Event {
public:
    void operator+=(std::function<void(Arguments...)> listener) { m_listeners.push_back(std::move(listener)); }
    void operator()(Arguments... arguments) const {
        for (const auto& listener : m_listeners) listener(arguments...);
    }

private:
    std::vector<std::function<void(Arguments...)>> m_listeners;
};

// A Refusal undoes a handler's writes to the ledger, but not what it did to rooms and tables: check first. One that the
// protocol has no answer for reaches the player as a hint.
class RoomServer : public PacketServer {
public:
    explicit RoomServer(Sandbox& sandbox);

    // For features, while they are installed. The second gets only the commands of players who sit at a table.
    using Handler = std::function<void(Member& player, packet_reader payload)>;
    void on(Command command, Handler handler);
    void on_seated(Command command, Handler handler);

    struct {
        Event<Member&> game_opened;    // the player's game is running, and has been sent the scene
        Event<Member&> getting_ready;  // a listener may throw a Refusal
        Event<Table&> hand_started;
        Event<Table&, const Outcomes&> hand_ended;  // settled, and the players have been told
    } events;

    // Inside a transaction. A user is in one room at the most.
    Member* find(int user_id);
    // Any thread: tells the user's room, if any, of a change of money, charm or praise in the ledger.
    void announce_score(int user_id);

    using PacketServer::expect_end;

private:
    void on_packet(Connection& client, const Packet& packet) override;
    void on_close(Connection& client) override;
    void refuse(Connection& client, const Packet& packet, const Refusal& refusal) override;

    void add_table_commands();
    void log_on(Connection& client, packet_reader payload);
    Room& room_at(int port);
    std::string checked_private_code(const Room& room, int user_id, int number);
    void end_earlier_visit(int user_id, const Room& room);

    std::map<int, Room> m_rooms;  // by port
    std::map<Command, Handler> m_handlers;
};

}  // namespace sandbox
