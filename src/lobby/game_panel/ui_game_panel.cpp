#include "lobby/game_panel/ui_game_panel.h"

#include "core/store/global_data.h"
#include "lobby/entry/command_bus.h"
#include "lobby/entry/sites.h"
#include "lobby/game_panel/ui_game_item.h"
#include "lobby/game_panel/ui_notice_pager.h"
#include "lobby/home/fade.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr float games_width = 520, fade_seconds = 0.4f;
constexpr int last_shown_group = 500;

// Up to six game buttons, in two columns.
class UIGameLayout : public Layout {
public:
    bool is_full() const { return getChildren().size() == 6; }

    UIGameItem* addGameItem() {
        const int index = static_cast<int>(getChildren().size());
        const float x = index % 2 == 0 ? 130 : getSize().width - 130;
        return ui::add(this, UIGameItem::create(), {x, 334 - 138 * (index / 2)});
    }
};

}  // namespace

bool UIGamePanel::init() {
    if (!Layout::init()) return false;
    const Size size{visible_size().width, visible_size().height - 230};
    const float margin = (size.width - UINoticePager::size.width - games_width) / 4;
    setSize(size);
    m_notices = ui::add(this, UINoticePager::create(), {margin, 0});
    add_game_pages(margin);

    const Point right_edge{size.width - std::max(margin / 2, 20.f), size.height / 2};
    auto* next = ui::add_button(this, "scene_room_new/btn_next.png", right_edge, this, &UIGamePanel::on_btn_next);
    ui::set_shown(next, m_game_pager->getPageCount() > 1);
    return true;
}

void UIGamePanel::add_game_pages(float margin) {
    m_game_pager = ui::add(this, PageView::create(), {2 * margin + UINoticePager::size.width, 0});
    m_game_pager->setSize({margin + games_width, 400});
    UIGameLayout* page = nullptr;
    for (const auto& group : get_share_global_data()->game_items) {
        if (group.id > last_shown_group) continue;
        if (!page || page->is_full()) m_game_pager->addPage(page = make<UIGameLayout>());
        auto* item = page->addGameItem();
        item->setGameID(group.id);
        ui::on_tap(item, {this, [this, item] { on_btn_gameitem(item->getGameID()); }}, ui::Sound::none);
    }
}

void UIGamePanel::show_game_item() {
    m_busy = false;
    fade_tree_in(this, fade_seconds, fade_seconds);
}

void UIGamePanel::hide_game_item() {
    m_busy = true;
    m_notices->stop_waiting();
    fade_tree_out(this, fade_seconds);
}

void UIGamePanel::on_btn_gameitem(int group_id) {
    if (m_busy) return;
    ui::play_click();
    if (check_just_have_one_room(group_id)) return post_task_command(format("enter:%d", group_id));
    m_on_group(group_id);
    hide_game_item();
}

void UIGamePanel::on_btn_next() {
    m_game_pager->scrollToPage((m_game_pager->getCurPageIndex() + 1) % m_game_pager->getPageCount());
}

}  // namespace hall
