#include "lobby/game_panel/ui_game_item.h"

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "core/update/game_download.h"
#include "engine/io/file_utils.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr auto logo_archive = "logo_new.png.zip";

std::string installed_logo(int id) { return class_global_data::get_game_install_path(id) + "logo_new.png"; }

}  // namespace

bool UIGameItem::init() {
    if (!Button::init()) return false;
    m_spinner = ui::add_image(this, "common_new/loading1.png");
    m_spinner->setScale(0.5f);
    showLoading(false);
    return true;
}

void UIGameItem::onExit() {
    if (m_download_id != 0) get_share_game_download()->stop_download(std::exchange(m_download_id, 0));
    Button::onExit();
}

void UIGameItem::setGameID(int id) {
    m_game_id = id;
    for (const auto& logo : {installed_logo(id), format("scene_room_new/logo_%d.png", id)}) {
        if (FileUtils::instance().exists(logo)) return loadTextures(logo, logo);
    }
    download_logo();
}

void UIGameItem::download_logo() {
    const struct_download_unit unit{.name = "logo",
                                    .url = get_share_global_data()->get_game_download_url(m_game_id) + logo_archive,
                                    .local_path = class_global_data::get_game_download_path(m_game_id) + logo_archive,
                                    .extra_path = installed_logo(m_game_id)};
    m_download_id = get_share_game_download()->download_to_file(unit, {this, &UIGameItem::on_logo_update_return});
    showLoading(true);
}

void UIGameItem::on_logo_update_return(int code, const struct_download_unit& unit) {
    m_download_id = 0;
    showLoading(false);
    if (code != download_code::ok) return;
    class_tools::create_directory(class_tools::get_file_directory(unit.extra_path));
    int error = 0;
    if (FileUtils::unCompressZip(unit.local_path.c_str(), unit.extra_path.c_str(), error)) setGameID(m_game_id);
}

void UIGameItem::showLoading(bool shown) {
    m_spinner->setVisible(shown);
    m_spinner->stopAllActions();
    if (shown) m_spinner->runAction(act::forever(act::rotate_by(1, 360)));
}

}  // namespace hall
