// The push server: knows who is online and where, and sends them notices, bugles and guide actions.
#pragma once

#include <map>
#include <optional>

#include "sandbox/base/packet_server.h"

namespace sandbox {

struct Presence {
    std::uint32_t rights = 0;
    int game_id = 0;  // both 0 outside a room
    int room_id = 0;
};

// Any thread. Texts are given in UTF-8.
class PushServer : public PacketServer {
public:
    static constexpr int command = 8000;
    static constexpr int everyone = 0;

    explicit PushServer(Sandbox& sandbox) : PacketServer(sandbox, Service::push) {}

    // Nothing for a user who has not registered.
    std::optional<Presence> presence(int user_id);
    bool is_online(int user_id) { return presence(user_id).has_value(); }

    // Each goes to one user, or to `everyone`; whoever is offline misses it.
    void send(int user_id, int sub, std::string_view payload = {});
    void send_notice(int user_id, const std::string& text);
    void send_bugle(int user_id, int sender_id, const std::string& text);
    int send_action(int user_id, const std::string& json);  // gives the push id, which the client's answers carry

    // For features, while they are installed. A handler gets the packets of registered clients, whose `user_id` is set.
    using Handler = std::function<void(Connection& client, packet_reader payload)>;
    void on(int sub, Handler handler) { m_handlers[sub] = std::move(handler); }
    // Runs after each registration, with the JSON text that it carried.
    void on_registered(std::function<void(Connection& client, const std::string& json)> listener) {
        m_listeners.push_back(std::move(listener));
    }

private:
    void on_packet(Connection& client, const Packet& packet) override;
    void on_close(Connection& client) override { m_present.erase(&client); }

    void register_client(Connection& client, packet_reader payload);
    void note_room(Connection& client, packet_reader payload);

    std::map<Connection*, Presence> m_present;
    std::map<int, Handler> m_handlers;
    std::vector<std::function<void(Connection&, const std::string&)>> m_listeners;
    int m_last_push_id = 0;
};

}  // namespace sandbox
