// The button of one game group. Its logo comes from the installed package, the hall's own pictures or the server.
#pragma once

#include "lobby/game_panel/ui_logo_button.h"

namespace hall {

class UIGameItem : public UILogoButton {
public:
    static UIGameItem* create() { return make<UIGameItem>(); }

    void setGameID(int id) {
        m_game_id = id;
        show_logo(id, "logo_new.png", "scene_room_new/logo_" + std::to_string(id) + ".png");
    }
    int getGameID() const { return m_game_id; }

private:
    int m_game_id = 0;
};

}  // namespace hall
