/*
 * Supplies the activity page's side of the package popup: its frame, its loading indicator and the
 * version to compare with. Opening keeps the text in the popup, the base class then downloads or
 * starts the package, and the started script is handed that text. The indicator serves the whole
 * wait, from spinning through percentages to a try-again button that asks for the download once
 * more.
 */
#include "account/events/ui_activity.h"

#include "core/store/global_data.h"
#include "ui/panel.h"
#include "ui/widgets/ui_load_animation.h"

namespace hall {

namespace {

// The version is listed under this plus the hall's game id, or under this alone for every hall.
constexpr int version_key = 3000;

}  // namespace

void UIActivity::ShowActivity(bool show, const std::string& text) {
    auto* popup = ui::instance<UIActivity>();
    if (!popup) return;
    // Stored before show(), because opening leads to the script's start and on_script_started
    // reads it there. Hiding leaves the last text as it was.
    if (show) popup->m_text = text;
    popup->show(show);
}

void UIActivity::ShowActivityCloseBtn(bool show) {
    auto* popup = ui::find_instance<UIActivity>();
    // True makes the button visible, whatever the callee's name suggests, so `show` is passed on
    // unchanged.
    if (popup && popup->isVisible()) popup->hide_close_btn(show);
}

bool UIActivity::CloseByBackKey() { return close_if_shown(ui::find_instance<UIActivity>()); }

bool UIActivity::init() {
    if (!UIPackagePopup::init()) return false;
    SetPopupGui("common_new/ui_rank_gold/rank_bg.png");
    SetSizeP({820, 530});
    ui::add_title(GetPopupGui(), "common_new/title/title_activity.png");
    m_indicator = ui::add(GetPopupGui(), UILoadAnimation::create());
    m_indicator->setColorEx({149, 83, 40});
    m_indicator->setbtnCallback({this, &UIActivity::on_btn_download_game});
    m_indicator->setVisible(false);
    return true;
}

int UIActivity::package_id() const { return get_share_global_data()->activity_game; }

std::optional<int> UIActivity::newest_version() const {
    const auto* store = get_share_global_data();
    struct_version_data newest;
    // The hall's own entry wins over the common one: for game id 25 the keys tried are 3025, then
    // 3000. With neither listed the result is empty, and the base class starts no download and no
    // script.
    for (const int key : {version_key + store->get_game_id(), version_key}) {
        if (store->get_newest_game_version(key, newest)) return newest.version;
    }
    return {};
}

void UIActivity::register_host(Layout* host) { get_share_global_data()->set_activity_frame(host); }

void UIActivity::show_loading(bool loading) {
    // Clears a try-again state or an old percentage that an earlier opening may have left on the
    // same indicator.
    m_indicator->switchType(UILoadAnimation::spinning);
    m_indicator->setTextEx("");
    m_indicator->setVisible(loading);
}

void UIActivity::show_percent(int percent) { m_indicator->setTextEx(format("数据加载中...(%d%%)", percent)); }

void UIActivity::on_download_failed() { m_indicator->switchType(UILoadAnimation::try_again); }

void UIActivity::on_btn_download_game() { download(); }

void UIActivity::on_script_started() { script().call("on_activity_string", {m_text}); }

void UIActivity::on_script_ending() {
    // The base class removes the host layout after this hook, so the script is ended while its
    // layout still stands.
    script().destroy();
    hide_close_btn(true);  // brings it back: the script may have hidden it
}

}  // namespace hall
