// The button of one game group. Its logo comes from the installed package, the hall's own pictures or the server.
#pragma once

#include "core/hall.h"
#include "engine/widgets/button.h"

namespace hall {

struct struct_download_unit;

class UIGameItem : public Button {
public:
    static UIGameItem* create() { return make<UIGameItem>(); }
    bool init() override;
    void onExit() override;

    void setGameID(int id);
    int getGameID() const { return m_game_id; }

private:
    void download_logo();
    void on_logo_update_return(int code, const struct_download_unit& unit);
    void showLoading(bool shown);

    Node* m_spinner = nullptr;
    int m_game_id = 0, m_download_id = 0;
};

}  // namespace hall
