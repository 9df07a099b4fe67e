// The way from the lobby into a room: picks the room, checks the packages and the gold, and hands over to the room
// client, whose reports it shows.
#pragma once

#include "core/protocol/game_auxi.h"
#include "game/room/room_callbacks.h"
#include "lobby/entry/sites.h"

namespace hall {

class room_entry : public Ref, public class_game_room_callback, public class_auxi_callback {
public:
    // Site 0 is the highest site that the player's gold allows. `open_group` is the room list on screen, or 0.
    void quickly_enter_game(int game_id, int site_id, int open_group);
    void enter_private_room(int game_id, int room_id, const std::string& code);
    void enter_redpacket_room(int game_id, int kind);
    // Asks the auxiliary server for the room with this code.
    void find_private_room(const std::string& code);

    // Stops listening to the clients, unless the next scene has registered already.
    void withdraw();

    void on_enter_room_start() override;
    void on_enter_room_finish(int code, const std::string& text, int error) override;
    void on_enter_auxi_result(int type, const std::string& text) override;

private:
    void enter_chosen_site(const struct_game_data& game, int site_id);
    void enter_best_site(const struct_game_data& game);
    void enter_site(const struct_game_data& game, const struct_site_data& site);
    void offer_higher_site(int game_id);
    void on_btn_enter_room_ok(int game_id);
    void enter_any(const struct_game_data& game, const std::vector<struct_room_data>& rooms);
    void enter_assign_room(const struct_game_data& game, const struct_room_data& room, const std::string& code);
    void relink_room(int error);
    void on_enter_room_cancel();

    int m_open_group = 0;
    int m_relinks = 0;  // in a row, without a finished entry between them
};

}  // namespace hall
