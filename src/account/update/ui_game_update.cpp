#include "account/update/ui_game_update.h"

#include "account/update/percent.h"
#include "core/update/game_update.h"
#include "ui/panel.h"

namespace hall {

namespace {

std::string size_text(int bytes) {
    const double kilobytes = bytes / 1024.0;
    return kilobytes < 1024 ? format("%.01fKB", kilobytes) : format("%.01fMB", kilobytes / 1024);
}

}  // namespace

void UIGameUpdate::ShowUpdate(int package, Callback<int> on_result) {
    if (auto* popup = ui::instance<UIGameUpdate>()) popup->show_update(package, std::move(on_result));
}

bool UIGameUpdate::init() {
    if (!UIPopups::init()) return false;
    SetPopupGui("common_new/update/gui.png");
    SetSizeP({566, 264});
    auto* frame = GetPopupGui();
    ui::add_title(frame, "common_new/title/title_game_update.png");
    m_status = ui::add_text_area(frame, "", 24, {180, 117, 85}, {500, 200}, {0, 20});
    ui::add_image(frame, "common_new/update/update_progress_back.png", {0, -30});
    m_bar = ui::add(frame, LoadingBar::create("common_new/update/update_progress.png"), {0, -30});
    return true;
}

void UIGameUpdate::onExit() {
    stop_update();
    UIPopups::onExit();
}

void UIGameUpdate::show_update(int package, Callback<int> on_result) {
    stop_update();
    m_on_result = std::move(on_result);
    m_status->setText("正在获取更新内容...");
    m_bar->setPercent(0);
    m_highest_percent = -1;
    ui::set_shown(this, true);
    ui::raise_to_top(this);
    m_request_id = get_share_game_update()->download_game(package, {this, &UIGameUpdate::on_game_update_result},
                                                          {this, &UIGameUpdate::on_game_update_progress});
}

void UIGameUpdate::on_game_update_progress(int done_bytes, int total_bytes) {
    const int percent = percent_of(done_bytes, total_bytes);
    if (percent <= m_highest_percent) return;
    m_highest_percent = percent;
    m_status->setText(format("正在下载最新版本,总计%s,已下载(%d%%)", size_text(total_bytes).c_str(), percent));
    m_bar->setPercent(percent);
}

void UIGameUpdate::on_game_update_result(int code) {
    m_request_id = 0;
    ui::set_shown(this, false);
    m_on_result(code);
}

void UIGameUpdate::on_btn_close() {
    stop_update();
    ui::set_shown(this, false);
}

void UIGameUpdate::stop_update() {
    if (m_request_id != 0) get_share_game_update()->stop_download(std::exchange(m_request_id, 0));
}

}  // namespace hall
