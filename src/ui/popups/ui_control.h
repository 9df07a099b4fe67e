// A popup with one to four tabs on its top edge and a page for each. A single tab shows as a title.
#pragma once

#include <map>
#include <vector>

#include "ui/popups/ui_popups.h"

namespace hall {

class UIControl : public UIPopups {
public:
    static UIControl* create() { return make<UIControl>(); }
    bool init() override;
    void SetSizeP(Size size) override;

    // Adds the tab whose pictures are named after `name`, and selects it.
    virtual void InsertItem(int index, const std::string& name, Layout* page, Point position);
    // Hides every page, then shows the chosen one: a page reloads in its setVisible.
    virtual void SwitchItem(int index);
    // Told before a switch that the player asked for.
    virtual void on_btn_touch_index(int /*index*/) {}

    void SetInitCount(int count);
    void SetCurrItem(int index) { m_current = index; }
    int GetCurrItem() const { return m_current; }
    virtual bool get_bool_isMoveing() const { return m_moving; }
    virtual void set_bool_isMoveing(bool moving) { m_moving = moving; }

private:
    struct Tab {
        Widget* button;
        Layout* page;
    };

    void lay_out_tabs();
    void on_btn_item(Widget* sender);

    ImageView *m_strip = nullptr, *m_title = nullptr;
    std::map<int, Tab> m_tabs;
    std::vector<Widget*> m_buttons;  // as inserted
    int m_current = 0;
    bool m_moving = false;
};

}  // namespace hall
