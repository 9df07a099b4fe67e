#include "account/settings/ui_help.h"

#include <ranges>

#include "ui/panel.h"

namespace hall {

void UIHelp::ShowHelp(bool show) {
    if (auto* help = ui::find_instance<UIHelp>()) help->show_help(show);
}

bool UIHelp::init() {
    if (!Layout::init()) return false;
    ui::adopt_instance(this);
    setSize(visible_size());
    show_help(false);

    constexpr Size size{812, 600};
    ui::add_nine_slice(this, "common_new/mask.png", getSize(), {}, anchor::bottom_left);
    auto* panel = ui::add_nine_slice(this, "common_new/popup_back.png", size, getSize().centre() - size.centre(),
                                     anchor::bottom_left);
    ui::add_image(panel, "common_new/help_title.png", {size.width / 2, size.height - 70}, anchor::bottom);
    m_list = ui::add_scroll_view(panel, {800, 470}, {6, 40});
    ui::add_button(panel, "common_new/btn_close.png", {size.width - 9, size.height - 9}, this,
                   [this] { show_help(false); });
    return true;
}

void UIHelp::show_help(bool show) { ui::set_shown(this, show); }

void UIHelp::add_item(const std::string& path) {
    m_pictures.push_back(ui::add_image(m_list, path, {}, anchor::bottom_left));
    float height = 0;
    for (auto index = m_pictures.size(); index-- > 0;) {
        m_pictures[index]->setPositionY(height);
        height += m_pictures[index]->getSize().height;
    }
    m_list->setInnerContainerSize({m_pictures.front()->getSize().width, height});
    m_list->jumpToTop();
}

}  // namespace hall
