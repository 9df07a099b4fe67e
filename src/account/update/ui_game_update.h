// Downloads one script package and shows how far it has come.
#pragma once

#include "ui/popups/ui_popups.h"

namespace engine {
class Label;
}

namespace hall {

class UIGameUpdate : public UIPopups {
public:
    // `on_result` is given the updater's code, 0 for success. It is not called when the player closes the popup.
    static void ShowUpdate(int package, Callback<int> on_result);
    bool init() override;
    void onExit() override;
    void on_btn_close() override;

    void on_game_update_progress(int done_bytes, int total_bytes);

private:
    void show_update(int package, Callback<int> on_result);
    void on_game_update_result(int code);
    void stop_update();

    Label* m_status = nullptr;
    LoadingBar* m_bar = nullptr;
    Callback<int> m_on_result;
    int m_highest_percent = -1, m_request_id = 0;
};

}  // namespace hall
