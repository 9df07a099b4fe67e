/*
 * Runs the wheel's package in a popup as large as the layout itself, with a plate that covers the
 * wait. While a download runs, the plate and the close button are both shown; both go when the
 * script is about to start. A failed download leaves the choice to a message box, whose buttons
 * either ask for the package again or close the popup.
 */
#include "account/events/ui_luck_wheel.h"

#include "core/store/global_data.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr auto loading_text = "资源加载中，请稍后…";

}  // namespace

void UILuckWheel::ShowUILuckWheel(bool show) {
    if (auto* popup = ui::instance<UILuckWheel>()) popup->show(show);
}

void UILuckWheel::ShowActivityCloseBtn(bool show) {
    auto* popup = ui::find_instance<UILuckWheel>();
    if (popup && popup->isVisible()) popup->hide_close_btn(show);
}

// The popup need not exist: close_if_shown answers false for null, for a hidden popup and for one
// already closing, so the key can then serve something else.
bool UILuckWheel::CloseByBackKey() { return close_if_shown(ui::find_instance<UILuckWheel>()); }

bool UILuckWheel::init() {
    if (!UIPackagePopup::init()) return false;
    setBackgroundColor({}, 0);
    SetPopupGui("common_new/kong.png");
    // host_size() answers the same getSize(), so the script's layout covers the popup exactly.
    SetSizeP(getSize());
    // Within the screen, for the times that it shows.
    close_button()->setPosition(getSize().centre() - Point{50, 50});
    // False hides the button. It comes back with show_loading(true), or by a tap on the backdrop
    // while a script's layout is there.
    hide_close_btn(false);

    m_plate = ui::add_image(GetPopupGui(), "common_new/luckwheel/shade_bg.png");
    auto* spinner = ui::add_image(m_plate, "common_new/loading/Loading.png", {-145, 0});
    spinner->setScale(0.7f);
    spinner->runAction(act::forever(act::rotate_by(1, 360)));
    m_status = ui::add_label(m_plate, loading_text, 24, {255, 250, 216}, {40, 0});
    return true;
}

int UILuckWheel::package_id() const { return package::luck_wheel; }

// The package id is itself the key here. An empty answer makes the base class call on_unlisted,
// which closes the popup.
std::optional<int> UILuckWheel::newest_version() const {
    struct_version_data newest;
    if (!get_share_global_data()->get_newest_game_version(package_id(), newest)) return {};
    return newest.version;
}

void UILuckWheel::register_host(Layout* host) { get_share_global_data()->set_luckwheel_frame(host); }

// A download that does not end must not keep the player from the lobby, so while it runs the popup can be closed;
// once the script runs, the script decides.
void UILuckWheel::show_loading(bool loading) {
    // The base class passes false just before it starts the script. If that start fails, it finds
    // the close button hidden and closes the popup, so the button must be switched here and not
    // later.
    m_plate->setVisible(loading);
    hide_close_btn(loading);
}

// The full text is rebuilt at each call, so percentages replace one another: 42 gives the loading
// text followed by "(42%)".
void UILuckWheel::show_percent(int percent) { m_status->setText(format("%s(%d%%)", loading_text, percent)); }

void UILuckWheel::on_download_failed() {
    // The request has already been cleared when this runs, so the retry button's download() is not
    // ignored as a second one.
    UIMessageBoxEx::ShowMessageBox({.text = "资源加载失败，请重试...",
                                    .ok_text = "立即重试",
                                    .cancel_text = "稍后再说",
                                    .on_ok = {this, &UILuckWheel::on_btn_change_ok},
                                    .on_cancel = {this, &UILuckWheel::on_update_cancel}});
}

void UILuckWheel::on_btn_change_ok() { download(); }

void UILuckWheel::on_update_cancel() { closePopups(true); }

}  // namespace hall
