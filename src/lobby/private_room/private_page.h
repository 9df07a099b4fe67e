// What the private-room screens share: their pictures, and a page that asks the auxiliary server.
#pragma once

#include "core/protocol/game_auxi.h"
#include "engine/widgets/layout.h"

namespace hall {

inline constexpr Color private_text_color{170, 91, 59};

std::string private_picture(const std::string& name);

// Asks the lobby to enter the room that was last created or found.
void enter_last_private_room();

class UIPrivatePage : public Layout, public class_auxi_callback {
public:
    void onExit() override;

protected:
    // The client, with this page as the receiver of its next result.
    class_game_auxi* ask_server();
};

}  // namespace hall
