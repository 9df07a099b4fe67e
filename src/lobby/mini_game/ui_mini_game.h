// A bar of the mini games along the bottom of the screen. It installs them, and runs one over the whole screen.
// A screen that wants it adds one to its layer and calls show_mini_game(true).
#pragma once

#include "engine/widgets/layout.h"
#include "game/script/script_package.h"
#include "lobby/game_panel/ui_logo_button.h"

namespace hall {

class UIWayOut;

class UIMiniGameItem : public UILogoButton {
public:
    static UIMiniGameItem* create() { return make<UIMiniGameItem>(); }

    void setMiniGameData(int id);
};

class UIMiniGame : public Layout {
public:
    static UIMiniGame* create() { return make<UIMiniGame>(); }
    bool init() override;

    void show_mini_game(bool show);
    void enter_mini_game(int id);

private:
    void add_items();
    void on_touch_event();
    void on_hide_finish();
    void run(int id);
    void close_page(Layout* page);
    void on_scripts_stopped();

    void close_running_page();

    ImageView *m_mask = nullptr, *m_bar = nullptr;
    UIWayOut* m_way_out = nullptr;
    bool m_hiding = false;
    script_package m_scripts;
};

}  // namespace hall
