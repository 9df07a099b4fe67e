// The lobby's bottom menu. The module mask chooses its entries; those that do not fit go into the "more" popup.
#pragma once

#include <span>

#include "core/hall.h"
#include "engine/widgets/layout.h"

namespace hall {

class UILobbyMenu : public Layout {
public:
    static UILobbyMenu* create() { return make<UILobbyMenu>(); }
    bool init() override;

    // Closes the "more" popup.
    void on_schedule_hide();
    Widget* activity_dot() const { return m_activity_dot; }
    Widget* task_dot() const { return m_task_dot; }

private:
    void add_entries();
    Widget* add_entry(const char* name, std::uint32_t module, void (UILobbyMenu::*handler)() = nullptr);
    void on_layout_bottom();
    void add_more_popup(Point place, std::span<Widget* const> entries);
    void highlight_shop();
    void close_more_popup(float seconds);

    void on_btn_shop();
    void on_btn_activity();
    void on_btn_exchange();
    void on_btn_task();
    void on_btn_customer();
    void on_btn_setting();
    void on_btn_more();

    Widget *m_bottom = nullptr, *m_shop = nullptr, *m_more_popup = nullptr;
    Widget *m_activity_dot = nullptr, *m_task_dot = nullptr;
    std::vector<Widget*> m_shown_entries;
    bool m_more_popup_open = false;
};

}  // namespace hall
