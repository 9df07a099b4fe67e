// The one connection to a game room, as the screens see it. It logs on, keeps the room's users and tables, seats the
// player, relays the game's messages, and moves between the lobby, the playground and the game. Main thread.
#pragma once

#include <functional>

#include "core/net/game_socket.h"
#include "core/net/listener.h"
#include "core/store/records.h"
#include "game/room/room_callbacks.h"

namespace engine {
class Scene;
}

namespace hall {

// What the push server is told about the player's way through a room.
namespace room_behavior {
inline constexpr int left_game_for_lobby = 2, left_playground = 4, game_in_playground_room = 8;
inline constexpr int entered_playground = 16, game_in_direct_room = 32, left_game_for_playground = 64;
}  // namespace room_behavior

// The application fills these. Each is called when the previous scene has gone, and may answer null.
struct room_scenes {
    std::function<Scene*()> lobby, playground;
    std::function<Scene*(int game_id)> game;
};

class class_game_room {
public:
    room_scenes scenes;

    // Connects and logs on; register the room callback first. The friend field, a private room's number, stays until
    // the next one is given.
    virtual void init_game_room(const struct_game_data& game, const struct_room_data& room) = 0;
    virtual void init_game_room_with_friend_field(const struct_game_data& game, const struct_room_data& room,
                                                  const std::string& friend_field) = 0;
    // Takes one packet from the server, then hands one message to the game frame. Every scene's update calls it.
    virtual void update() = 0;
    // No callback follows.
    virtual void close_socket() = 0;
    // These replace the running scene at once: by the lobby, by the playground, and by the game of a seated player.
    virtual void close_room() = 0;
    virtual void close_game() = 0;
    virtual bool start_game_client() = 0;

    virtual void set_game_room_callback(listener<class_game_room_callback> callback) = 0;
    virtual void set_game_playground_callback(listener<class_game_playground_callback> playground) = 0;
    // Releases the relay, and queues the game info, the table's users and the request for the frame's options.
    virtual void set_game_frame_callback(listener<class_game_frame_callback> frame) = 0;
    // For onExit: each ends the registration if it is still the caller's.
    virtual void withdraw_room_callback(const class_game_room_callback* own) = 0;
    virtual void withdraw_playground_callback(const class_game_playground_callback* own) = 0;
    virtual void withdraw_frame_callback(const class_game_frame_callback* own) = 0;

    // False until the server has sent the player's own record.
    virtual bool sit_down() = 0;
    virtual bool sit_down(int table, int chair) = 0;
    virtual void stand_up(bool leave_game) = 0;
    // The playground gets the answers. A transfer is one at a time: while one is out, another is not sent, the player
    // is told so, and the answer is false; false too when there is no connection.
    virtual void query_gold() = 0;
    virtual bool access_gold(int type, std::int64_t amount) = 0;
    virtual bool send_data_to_server(int main, int sub, std::string_view payload = {}) = 0;
    // The same, and the answer is awaited: one that does not come in time ends the connection, as a lost one.
    virtual bool send_data_to_server(int main, int sub, std::string_view payload, reply_wait wait) = 0;
    // Tells the push server a room_behavior, with this room's game and id.
    virtual void report_behavior(int type) const = 0;

    // Nothing reaches the frame until every pause has been restored. Both answer how many are left.
    virtual int pause_message() = 0;
    virtual int restore_message() = 0;

    // Of the room entered last.
    virtual struct_game_data get_game_data() const = 0;
    virtual struct_room_data get_room_data() const = 0;
    // Null when there is none. Not to be kept.
    virtual const tagUserData* select_user_data(int user_id) const = 0;

protected:
    ~class_game_room() = default;
};

class_game_room* get_share_game_room();

}  // namespace hall
