// The player's switches, the cache, the account and the service buttons.
#pragma once

#include "ui/popups/ui_popups.h"

namespace engine {
class Label;
}

namespace hall {

class UISetting : public UIPopups {
public:
    // False only makes the popup.
    static void ShowSetting(bool show);
    static UISetting* Instance();
    bool init() override;
    void on_btn_close() override;

private:
    void add_sound_column();
    void add_game_column();
    void add_account_column();
    void add_bottom_row();
    void add_switch(Node* row, Point position, bool on, void (*store)(bool on));
    Widget* add_explained_row(const std::string& picture, float y, const char* explanation);
    Widget* add_action(Node* parent, const std::string& picture, Point position, const Callback<>& action);

    void explain(const Widget* row, const char* explanation);
    void hide_tip() { m_tip->setVisible(false); }
    void show_cache_size();
    void on_btn_cache();
    void on_btn_about();

    Label *m_cache_size = nullptr, *m_tip_text = nullptr;
    Widget* m_tip = nullptr;
};

}  // namespace hall
