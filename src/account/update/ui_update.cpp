#include "account/update/ui_update.h"

#include <algorithm>

#include "account/update/percent.h"
#include "core/store/global_data.h"
#include "core/store/operator_settings.h"
#include "core/tools/package_key.h"
#include "core/tools/tools.h"
#include "engine/base/log.h"
#include "engine/io/file_utils.h"
#include "ui/panel.h"

namespace hall {

namespace {

std::string package_file() { return class_tools::get_cache_path() + "download/lobby.apk"; }

// Beside the package on the server, before any query.
std::string signature_address(std::string address) {
    address.insert(std::min(address.find('?'), address.size()), signature_extension);
    return address;
}

}  // namespace

void UIUpdate::ShowUpdate() {
    if (auto* screen = ui::instance<UIUpdate>(128)) screen->show_update();
}

bool UIUpdate::init() {
    if (!Layout::init()) return false;
    setSize(visible_size());
    ui::add_nine_slice(this, "common/mask.png", getSize(), {}, anchor::bottom_left);
    auto* panel = ui::add_nine_slice(this, "common/update_back.png", {476, 188}, getSize().centre());
    ui::add_image(panel, "common/update_progress_back.png", {0, -30});
    m_bar = ui::add(panel, LoadingBar::create("common/update_progress.png"), {0, -30});
    m_status = ui::add_text_area(panel, "", 24, {255, 255, 255}, {500, 200}, {0, 24});
    return true;
}

void UIUpdate::onExit() {
    stop_download();
    Layout::onExit();
}

void UIUpdate::show_update() {
    stop_download();
    m_status->setText("正在连接下载服务器...");
    m_bar->setPercent(0);
    m_highest_percent = -1;
    ui::set_shown(this, true);
    m_job = get_share_game_download()->download_to_file(
        {.name = "lobby", .url = get_share_global_data()->get_update_address(), .local_path = package_file()},
        {this, &UIUpdate::on_update_return}, {this, &UIUpdate::on_update_progress});
}

void UIUpdate::stop_download() {
    if (m_job != 0) get_share_game_download()->stop_download(std::exchange(m_job, 0));
}

void UIUpdate::on_update_progress(int, const struct_download_unit& unit) {
    const int percent = percent_of(unit.downloaded_bytes, unit.total_bytes);
    if (percent <= m_highest_percent) return;
    m_highest_percent = percent;
    m_status->setText(format("正在下载最新版本(%d%%)", percent));
    m_bar->setPercent(percent);
}

void UIUpdate::on_update_return(int code, const struct_download_unit&) {
    m_job = 0;
    if (code != download_code::ok || get_operator_settings().package_key.empty()) return finish_download(code);
    // The host installs what it is given, so the package must be the operator's.
    const auto signature_file = package_file() + std::string(signature_extension);
    m_job = get_share_game_download()->download_to_file(
        {.name = "lobby.sig",
         .url = signature_address(get_share_global_data()->get_update_address()),
         .local_path = signature_file},
        {this, &UIUpdate::on_signature_return});
}

void UIUpdate::on_signature_return(int code, const struct_download_unit& unit) {
    m_job = 0;
    const auto signature = read_signature(unit.local_path);
    class_tools::delete_file(unit.local_path);
    if (code == download_code::ok &&
        package_key(get_operator_settings().package_key).verify_file(package_file(), signature)) {
        return finish_download(download_code::ok);
    }
    class_tools::delete_file(package_file());
    if (code != download_code::ok) return finish_download(code);
    log_error("the hall's package is not signed with the operator's key");
    finish_download(download_code::not_signed);
}

void UIUpdate::finish_download(int code) {
    if (code == download_code::ok) {
        m_status->setText("下载已完成，正在进行安装...");
        return offer_to_install();
    }
    ui::set_shown(this, false);
    m_status->setText(format("下载异常中断，错误代码(%d)", code));
    UIMessageBoxEx::ShowMessageBox({.text = m_status->getText(),
                                    .with_cancel = true,
                                    .ok_text = "重新尝试",
                                    .on_ok = {this, &UIUpdate::show_update}});
}

void UIUpdate::offer_to_install() {
    UIMessageBoxEx::ShowMessageBox(
        {.text = "下载已完成，建议立即安装", .ok_text = "安装", .on_ok = {this, &UIUpdate::on_btn_install}});
}

// The offer returns until the application has been replaced.
void UIUpdate::on_btn_install() {
    class_tools::open_url(package_file());
    offer_to_install();
}

}  // namespace hall
