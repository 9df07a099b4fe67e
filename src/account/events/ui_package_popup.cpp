#include "account/events/ui_package_popup.h"

#include "account/update/percent.h"
#include "core/store/global_data.h"
#include "core/update/game_update.h"
#include "ui/panel.h"

namespace hall {

bool UIPackagePopup::init() {
    if (!UIPopups::init()) return false;
    set_open_callback({this, &UIPackagePopup::on_open_call_back});
    set_close_callback({this, &UIPackagePopup::on_call_back});
    schedule("watch_script", 0.1f, {this, &UIPackagePopup::close_if_script_replaced});
    setTouchListener({this, &UIPackagePopup::on_backdrop_tap});
    return true;
}

bool UIPackagePopup::close_if_shown(UIPackagePopup* popup) {
    if (!popup || !popup->isVisible() || popup->is_closing()) return false;
    popup->on_btn_close();
    return true;
}

// A tap that no widget of the script took brings back the close button that the script hid, or that the luck wheel
// lacks: the player is looking for a way out.
void UIPackagePopup::on_backdrop_tap(Widget* /*sender*/, TouchEvent event) {
    if (event == TouchEvent::ended && m_host && !close_button()->isVisible()) hide_close_btn(true);
}

// A script that starts after the scene has gone would replace the game's, and a host still registered would take its
// close_game.
void UIPackagePopup::onExit() {
    stop_download();
    if (m_host) register_host(nullptr);
    UIPopups::onExit();
}

void UIPackagePopup::on_open_call_back() {
    auto* store = get_share_global_data();
    if (store->get_curr_scene() != scene_id::lobby) return;
    on_call_back();  // it may have been open already

    const auto newest = newest_version();
    if (!newest) return on_unlisted();
    if (store->get_local_game_version(package_id()) >= *newest) return start_script();
    show_loading(true);
    download({this, &UIPackagePopup::on_update_progress});
}

void UIPackagePopup::download(const Callback<int, int>& on_progress) {
    if (m_request_id != 0) return;
    m_request_id =
        get_share_game_update()->download_game(package_id(), {this, &UIPackagePopup::on_update_result}, on_progress);
}

void UIPackagePopup::stop_download() {
    if (m_request_id != 0) get_share_game_update()->stop_download(std::exchange(m_request_id, 0));
}

void UIPackagePopup::on_update_progress(int now, int total) { show_percent(percent_of(now, total)); }

void UIPackagePopup::on_update_result(int code) {
    m_request_id = 0;
    if (get_share_global_data()->get_curr_scene() != scene_id::lobby) return;
    code == 0 ? start_script() : on_download_failed();
}

void UIPackagePopup::start_script() {
    show_loading(false);
    m_host = ui::add_layout(GetPopupGui(), host_size(), Point{} - host_size().centre());
    register_host(m_host);
    if (m_script.start(package_id(), m_host, {this, &UIPackagePopup::on_script_stopped})) return on_script_started();
    // A broken script cannot close its popup.
    if (!close_button()->isVisible()) closePopups(true);
}

// Its page is dead: the popup closes at once, rather than at the next look.
void UIPackagePopup::on_script_stopped() {
    UIHinting::ShowHinting("页面出现异常，已关闭。");
    closePopups(true);
}

// There is one script engine. Once another package has taken it, this one's page is dead and cannot close itself.
void UIPackagePopup::close_if_script_replaced() {
    if (m_host && !m_script.is_running()) closePopups(true);
}

void UIPackagePopup::on_btn_close() {
    ui::play_click();
    if (closePopups(true)) stop_download();
}

void UIPackagePopup::on_call_back() {
    stop_download();
    if (!m_host) return;
    on_script_ending();
    m_host->removeFromParent();
    m_host = nullptr;
    register_host(nullptr);
}

}  // namespace hall
