// The popup that holds the bugle page and the in-game chat page. In a game two tabs switch between them.
#pragma once

#include <vector>

#include "ui/popups/ui_popups.h"

namespace hall {

class UIBugleSend;
class UIGameChat;

class UIBugleSendEx : public UIPopups {
public:
    // Opens on the bugle page, or closes. Without `animated` only the popup's visibility changes.
    static void ShowBugleSend(bool show, bool animated = true);
    static void ShowGameChat();
    static void InitGameChat(const std::vector<std::string>& phrases);
    // The chat page. Null without a main layer.
    static UIGameChat* Instance();

    bool init() override;

private:
    void show_bugle_send(bool show);
    void show_game_chat();
    void on_btn_turn_chat() { turn_to(true); }
    void on_btn_turn_bugle() { turn_to(false); }

    Widget* add_tab(const std::string& name, float x, Callback<Widget*> handler);
    void turn_to(bool chat);
    void show_heading(bool tabs, const std::string& title);

    ImageView *m_title = nullptr, *m_tab_bar = nullptr;
    Widget *m_chat_tab = nullptr, *m_bugle_tab = nullptr;
    UIBugleSend* m_bugle_page = nullptr;
    UIGameChat* m_chat_page = nullptr;
};

}  // namespace hall
