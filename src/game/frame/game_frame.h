// The layout in which a game's scripts build, and their only link to the room: it turns the relay's messages into
// script callbacks, and sends their commands. Its concerns have a file each: game_frame, _commands, _users, _messages.
#pragma once

#include "core/store/records.h"
#include "engine/widgets/layout.h"
#include "game/frame/table_seats.h"
#include "game/room/room_callbacks.h"
#include "game/script/script_package.h"

namespace engine {
struct Notification;
}

namespace hall {

class UIWayOut;

struct struct_report_unit {
    std::array<int, table_seats::most_chairs> user_ids{};
    int count = 0, kind = 0;
};

class class_game_frame final : public Layout, public class_game_frame_callback, public class_game_room_callback {
public:
    static class_game_frame* create() { return make<class_game_frame>(); }
    bool init() override;
    void onExit() override;

    // For the scene.
    void start_scripts(int game_id);
    void on_frame_start();
    void end_scripts();
    // The back key goes to the game, and the hall offers its own way out in case the game gives none.
    void on_click_back();
    void set_way_out(UIWayOut* way_out);
    void on_click_menu() { m_scripts.call("on_click_menu"); }

    static constexpr std::size_t longest_chat = 500;  // in bytes

    // Commands. Each answers whether it was sent. A kick, a praise and a guess's pick wait for the room's answer, and
    // a kick or a pick is not sent while the last is out: the player is told so.
    bool send_data(int sub, std::string_view data = {});
    bool send_ready_data(std::string_view data = {});
    bool send_user_chat(std::string_view text);
    bool send_user_report(const struct_report_unit& report);
    bool send_user_kick(int own_id, int target_id);
    bool send_user_praise(int own_id, int target_id);
    bool send_open_mini_game(int id);
    bool send_mini_guess_checkid(int id);

    void stand_up(bool leave);
    void sit_down();
    void re_sit_down(bool leave);
    // Connects and logs on again; the room then starts a new game scene.
    void re_enter_game();
    // These end the scene a moment later, since a script may be running. The first call counts. The first two return
    // to the playground where the room has one; close_to_room always returns to the lobby.
    void leave_game() { close_game(); }
    void close_game();
    void close_to_room();
    int pause_message();
    int restore_message();

    bool is_look_mode() const { return m_look_mode; }
    bool is_allow_look() const { return m_allow_look == 1; }
    int get_game_status() const { return m_game_status; }
    void set_game_status(int status) { m_game_status = static_cast<std::uint8_t>(status); }
    struct_game_data get_game_data() const;
    struct_room_data get_room_data() const;

    // Null, or -1, when there is no such user at the table. A record is not to be kept.
    const tagUserData* get_user_data(int chair) { return m_seats.at(chair); }
    const tagUserData* get_user_data_by_user_id(int user_id) { return m_seats.find(user_id); }
    const tagUserData* get_self_user_data() { return m_seats.find(m_user_id); }
    int get_self_chair_id();
    int switch_to_view_id(int chair);
    int switch_to_chair_id(int view);

private:
    void on_channel_message(CMD_Command id, packet_reader payload) override;
    void on_enter_room_start() override {}
    void on_enter_room_finish(int code, const std::string& message, int error) override;

    // Its life.
    void on_frame_update(float dt);
    void on_do_lua_function(const Notification& notification);
    void on_scripts_stopped();
    void close_soon(void (class_game_frame::*finish)());
    void on_frame_finish();
    void on_frame_finish_to_room();
    void close_frame();

    // Users. A message that is too short is dropped, here and below.
    void on_game_info(packet_reader message);
    void on_user_enter(packet_reader message);
    void on_user_status(packet_reader message);
    void on_user_score(packet_reader message);
    void on_user_member(packet_reader message);
    void on_game_started();
    void set_every_status(int status);
    void tell_scripts(const char* callback, const tagUserData& user) const;

    // Messages of the server.
    void on_server_message(packet_reader message);
    void on_frame_message(int sub, packet_reader message);
    void on_game_status(packet_reader message);
    void on_game_user_chat(packet_reader message);
    void on_system_message(packet_reader message);
    void on_game_resp_kickedout(packet_reader message);
    void on_game_notice_kickout(packet_reader message);
    void on_game_resp_praise(packet_reader message);
    void on_game_ready_error(packet_reader message);
    void on_red_packet_state(packet_reader message);
    void on_red_packet_progress(packet_reader message);
    void on_game_hint(packet_reader message);
    void on_room_closed(const std::string& reason);
    void on_room_notice(packet_reader message);

    script_package m_scripts;
    bool m_scripts_started = false;
    WeakRef<UIWayOut> m_way_out;
    table_seats m_seats;
    int m_user_id = 0;
    std::uint8_t m_game_status = 0, m_allow_look = 0;
    bool m_look_mode = false, m_closing = false;
};

}  // namespace hall
