// Tells the player that a newer hall exists, and offers to update now or later.
#pragma once

#include "ui/popups/ui_popups.h"

namespace hall {

class UILabelEx;
class UILabelOutLine;

struct struct_update_hint_unit {
    std::string text;
    int countdown = 0;  // seconds for which "later" is locked; below 0 there is no such button
    Callback<> on_ok;   // the prompt stays open
};

class UIUpdateHint : public UIPopups {
public:
    // Ignored while the prompt is zooming.
    static void ShowUpdateHint(const struct_update_hint_unit& unit);
    bool init() override;

private:
    void show_update_hint(const struct_update_hint_unit& unit);
    void on_action_over();
    void on_btn_ok();
    void on_btn_cancel();

    UILabelEx* m_message = nullptr;
    UILabelOutLine* m_countdown_label = nullptr;
    Widget* m_later = nullptr;
    Callback<> m_on_ok;
    int m_seconds_left = 0;
};

}  // namespace hall
