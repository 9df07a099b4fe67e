// The client of the auxiliary server, which keeps the private rooms. Every request has a connection of its own, and
// replaces the one under way, except a request for a room: that one spends room cards, so while it is out every other
// request is refused with the shared text, and it is answered, refused or given up by its deadline.
#pragma once

#include "core/net/game_socket.h"
#include "core/net/listener.h"
#include "core/protocol/operator_connection.h"
#include "core/tools/request_purpose.h"

namespace hall {

// The text of a refusal is the server's message.
namespace auxi_result {
inline constexpr int failed = -1;  // the text is the connect or close code, or says that the reply made no sense
inline constexpr int created = 1, create_refused = 2;
inline constexpr int dismissed = 3, dismiss_refused = 4;
inline constexpr int found = 5, enter_refused = 6;
inline constexpr int listed = 7, query_refused = 8;
}  // namespace auxi_result

struct struct_enter_private_data {
    std::string owner_name;  // GBK, as received
    int kind_id = 0;
    std::string base_text;
};

struct struct_select_private_data {
    std::string room_code;
    int kind_id = 0;
    std::string room_name;
    int first_counter = 0, second_counter = 0;  // the room is used up once the second reaches the first
};

class class_auxi_callback {
public:
    virtual void on_enter_auxi_result(int type, const std::string& text) = 0;

protected:
    ~class_auxi_callback() = default;
};

class class_game_auxi final : private class_game_socket_callback {
public:
    // A request's result goes to whoever registered last before it. A request refused because a room is being made for
    // the player is answered at once, as failed with request_under_way_text.
    void init_auxi_lobby(listener<class_auxi_callback> callback) { m_callback = std::move(callback); }
    void withdraw_callback(const class_auxi_callback* own) {
        m_callback.withdraw(own);
        m_pending.asker.withdraw(own);
    }

    void create_private_room(int template_id, int item_kind, int option_index);
    void dismiss_private_room(const std::string& code);
    void enter_private_room(const std::string& code);
    void select_private_room();
    void update() { m_socket.update(); }

    // Each keeps its value until the next successful reply of its kind.
    struct_enter_private_data m_enter_private_data;
    std::vector<struct_select_private_data> m_select_private_data;
    // The room last created or found.
    int m_room_kind_id = 0;
    int m_room_server_id = 0;
    // Of the room last created or asked for.
    std::string m_room_code;

private:
    struct request {
        int sub = 0;
        std::string payload;
        const char* log_name = "";
        listener<class_auxi_callback> asker;
    };

    void on_socket_connect(int code) override;
    void on_socket_close(int code) override;
    void on_socket_receive(int main, int sub, packet_reader reply) override;

    // False, and the asker is told, while a room is being made.
    bool start(request next);
    // Each answers false for a reply that is unknown or too short, and then has changed nothing.
    bool handle_reply(int sub, packet_reader reply);
    bool on_created(packet_reader reply);
    bool on_dismissed(packet_reader reply);
    bool on_found(packet_reader reply);
    bool on_listed(packet_reader reply);
    bool on_refused(packet_reader reply, int type, const char* log_name);
    void report(int type, const std::string& text = {});

    class_game_socket m_socket{*this, operator_connection()};
    listener<class_auxi_callback> m_callback;
    request m_pending;
    // Held from the request for a room until its result, across the connect that precedes the packet.
    request_purpose m_creating;
    request_purpose::number m_creation = 0;
};

class_game_auxi* get_share_game_auxi();

}  // namespace hall
