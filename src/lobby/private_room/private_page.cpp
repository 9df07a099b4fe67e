/*
 * Gives the private-room pages their picture paths, posts the command that enters the client's
 * current room, and makes a page the receiver of the client's answers for as long as it is on
 * show.
 */
#include "lobby/private_room/private_page.h"

#include "engine/base/text.h"
#include "lobby/entry/command_bus.h"

namespace hall {

std::string private_picture(const std::string& name) { return "common/ui_private_room/" + name + ".png"; }

void enter_last_private_room() {
    const auto* client = get_share_game_auxi();
    // Kind 12 and server 34 give 12034; the LL keeps the product in 64 bits.
    const auto room = client->m_room_kind_id * 1000LL + client->m_room_server_id;
    post_task_command(format("enter_private_room:%lld|%s", room, client->m_room_code.c_str()));
}

void UIPrivatePage::onExit() {
    get_share_game_auxi()->withdraw_callback(this);
    Layout::onExit();
}

class_game_auxi* UIPrivatePage::ask_server() {
    get_share_game_auxi()->init_auxi_lobby(this);
    return get_share_game_auxi();
}

}  // namespace hall
