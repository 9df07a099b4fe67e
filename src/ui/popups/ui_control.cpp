/*
 * Builds a popup whose pages are chosen by tabs. InsertItem puts a button on the strip and a page
 * on the frame, lays the strip out again and selects the new tab. A tap reaches on_btn_item, which
 * finds the tab by its button, tells the hook and then calls SwitchItem. The map finds a tab by
 * its index, while the vector of buttons fixes the order from left to right.
 */
#include "ui/popups/ui_control.h"

#include "engine/base/text.h"
#include "ui/kit/layout.h"

namespace hall {

namespace {

constexpr int most_tabs = 4;
constexpr int tab_spacing[most_tabs + 1] = {0, 0, 172, 148, 146};  // by the number of tabs

// One tab borrows the picture for two, as the strip is hidden then.
std::string strip_picture(int tabs) { return format("common_new/uitabtop_%d.png", std::max(tabs, 2)); }

}  // namespace

bool UIControl::init() {
    if (!UIPopups::init()) return false;
    m_strip = ui::add_image(GetPopupGui(), strip_picture(2), {0, GetSizeP().height / 2});
    m_title = ui::add_title(GetPopupGui(), {});
    m_title->getParent()->setVisible(false);
    return true;
}

void UIControl::SetSizeP(Size size) {
    UIPopups::SetSizeP(size);
    m_strip->setPositionY(size.height / 2);
    m_title->getParent()->setPositionY(size.height / 2 + 18);
}

void UIControl::SetInitCount(int count) {
    // Changes the picture only; the next InsertItem chooses it again by the real number of tabs.
    if (count == 2 || count == 3) m_strip->loadTexture(strip_picture(count));
}

void UIControl::InsertItem(int index, const std::string& name, Layout* page, Point position) {
    const auto normal = "common/title_btn/" + name + "_1.png", selected = "common/title_btn/" + name + "_2.png";
    auto* button = ui::add_plain_button(m_strip, normal, {}, this, &UIControl::on_btn_item);
    button->loadTextures(normal, normal, selected);
    m_buttons.push_back(button);
    m_tabs[index] = {button, ui::add(GetPopupGui(), page, position)};

    // Only a lone tab's title is ever seen.
    if (m_tabs.size() == 1) m_title->loadTexture("common/title/" + name + ".png");
    for (const auto& [key, tab] : m_tabs) tab.page->setVisible(false);
    lay_out_tabs();
    SwitchItem(index);
}

void UIControl::lay_out_tabs() {
    const int count = static_cast<int>(m_tabs.size());
    // The spacing table ends at four tabs, and a larger count would read past it.
    if (count > most_tabs) return;
    m_title->getParent()->setVisible(count == 1);
    m_strip->setVisible(count > 1);
    m_strip->loadTexture(strip_picture(count));
    // Centres the row: two tabs stand at -86 and 86, three at -148, 0 and 148.
    for (int i = 0; i < count; ++i) m_buttons[i]->setPosition({(2 * i - count + 1) * tab_spacing[count] / 2, 0});
}

void UIControl::SwitchItem(int index) {
    // Stored before the lookup, so an unknown index becomes the current one while the pages stay
    // as they were.
    m_current = index;
    const auto chosen = m_tabs.find(index);
    if (chosen == m_tabs.end()) return;

    for (const auto& [key, tab] : m_tabs) {
        ui::set_enabled(tab.button, true);
        tab.button->setZOrder(1);
        ui::set_shown(tab.page, false);
        tab.page->setZOrder(0);
    }
    // A tab's disabled picture is its selected look.
    ui::set_enabled(chosen->second.button, false);
    ui::set_shown(chosen->second.page, true);
}

void UIControl::on_btn_item(Widget* sender) {
    for (const auto& [index, tab] : m_tabs) {
        // A tab with index -1 ignores taps, and only a call of SwitchItem selects it.
        if (tab.button != sender || index == -1) continue;
        on_btn_touch_index(index);
        SwitchItem(index);
        return;
    }
}

}  // namespace hall
