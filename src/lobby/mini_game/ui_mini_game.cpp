#include "lobby/mini_game/ui_mini_game.h"

#include "core/store/global_data.h"
#include "lobby/entry/package_check.h"
#include "ui/panel.h"
#include "ui/widgets/ui_way_out.h"

namespace hall {

namespace {

constexpr float bar_height = 150, slide_seconds = 0.2f;
constexpr int z_way_out = 1;
constexpr Point below_screen{0, -bar_height};

}  // namespace

void UIMiniGameItem::setMiniGameData(int id) {
    ui::stretch(this, {200, 100});
    show_logo(id, "logo.png");
}

bool UIMiniGame::init() {
    if (!Layout::init()) return false;
    setSize(visible_size());
    m_mask = ui::add_nine_slice(this, "common_new/mask.png", getSize(), {}, anchor::bottom_left);
    m_bar =
        ui::add_nine_slice(this, "scene_room_new/bottom2.png", {getSize().width, bar_height}, {}, anchor::bottom_left);
    add_items();
    m_way_out = UIWayOut::create({this, &UIMiniGame::close_running_page});
    addChild(m_way_out, z_way_out);
    ui::on_tap(this, this, &UIMiniGame::on_touch_event, ui::Sound::none);
    ui::set_shown(this, false);
    return true;
}

void UIMiniGame::add_items() {
    auto* list = ui::add_scroll_view(m_bar, m_bar->getSize(), {}, ScrollDirection::horizontal);
    list->setBounceEnabled(true);
    float x = 25;
    for (const auto& group : get_share_global_data()->game_items) {
        if (!is_mini_game(group.id)) continue;
        auto* item = ui::add(list, UIMiniGameItem::create(), {x + 100, bar_height / 2});
        item->setMiniGameData(group.id);
        ui::on_tap(item, this, [this, id = group.id] { enter_mini_game(id); });
        x += 225;
    }
    list->setInnerContainerSize({x, bar_height});
}

void UIMiniGame::show_mini_game(bool show) {
    m_mask->stopAllActions();
    m_bar->stopAllActions();
    m_hiding = !show;
    if (show) {
        ui::set_shown(this, true);
        m_mask->setOpacity(0);
        m_mask->runAction(act::fade_in(slide_seconds));
        m_bar->setPosition(below_screen);
        m_bar->runAction(act::move_to(slide_seconds, {}));
    } else {
        m_mask->runAction(act::fade_out(slide_seconds));
        m_bar->setPosition({});
        m_bar->runAction(
            act::sequence({act::move_to(slide_seconds, below_screen), act::call({this, &UIMiniGame::on_hide_finish})}));
    }
}

void UIMiniGame::on_hide_finish() {
    m_hiding = false;
    ui::set_shown(this, false);
}

void UIMiniGame::on_touch_event() {
    if (m_bar->hitTest(getTouchEndPos())) return;
    show_mini_game(false);
    ui::play_click();
}

void UIMiniGame::enter_mini_game(int id) {
    if (check_mini_game_download(id, {this, [this, id] { enter_mini_game(id); }})) run(id);
}

// A game chosen while the strip slides away, or whose download ends then, brings it back: hidden, it would hide
// the game.
void UIMiniGame::run(int id) {
    if (!isVisible() || m_hiding) show_mini_game(true);
    auto* host = ui::add_layout(this, getSize());
    host->setTouchEnabled(true);
    get_share_global_data()->set_mini_game_frame(host);
    const WeakRef<Layout> still_there = host;
    // The page fills the screen, and only its script can close it: the hall keeps a way out over it.
    m_way_out->offer(host);
    if (m_scripts.start(id, host, {this, &UIMiniGame::on_scripts_stopped}) || !still_there) return;

    // A package that failed to start has no way out of its own.
    close_page(still_there);
}

void UIMiniGame::close_running_page() {
    if (auto* page = get_share_global_data()->get_mini_game_frame(); page && page->getParent() == this) {
        close_page(page);
    }
}

void UIMiniGame::close_page(Layout* page) {
    m_way_out->withdraw();
    m_scripts.end();
    auto* store = get_share_global_data();
    if (store->get_mini_game_frame() == page) store->set_mini_game_frame(nullptr);
    page->removeFromParent();
}

// Its state has ended, and its page with it.
void UIMiniGame::on_scripts_stopped() {
    UIHinting::ShowHinting("游戏出现异常，已为您退出游戏。");
    close_running_page();
}

}  // namespace hall
