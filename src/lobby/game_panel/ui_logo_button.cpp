#include "lobby/game_panel/ui_logo_button.h"

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "core/update/game_download.h"
#include "engine/base/log.h"
#include "engine/io/file_utils.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr auto stand_in = "scene_room_new/logo_stand_in.png";

}  // namespace

bool UILogoButton::init() {
    if (!Button::init()) return false;
    m_spinner = ui::add_image(this, "common_new/loading1.png");
    m_spinner->setScale(0.5f);
    showLoading(false);
    return true;
}

void UILogoButton::onExit() {
    if (m_download_id != 0) get_share_game_download()->stop_download(std::exchange(m_download_id, 0));
    Button::onExit();
}

// A logo that is no picture, cut short or spoilt, counts as none; until one comes the hall's own stands in, so that
// the button keeps its place and can be tapped.
void UILogoButton::show_logo(int game_id, const std::string& name, const std::string& built_in) {
    const auto installed = class_global_data::get_game_install_path(game_id) + name;
    if (ui::is_picture(installed)) return show_picture(installed);
    const bool spoilt = class_tools::file_exist(installed);
    show_picture(ui::is_picture(built_in) ? built_in : stand_in);
    if (ui::is_picture(built_in) && !spoilt) return;

    m_wanted = "package " + std::to_string(game_id) + " has no tile: it lacks " + name +
               (built_in.empty() ? std::string() : ", and the hall's pictures lack " + built_in);
    const auto archive = name + ".zip";
    const struct_download_unit unit{.name = "logo",
                                    .url = get_share_global_data()->get_game_download_url(game_id) + archive,
                                    .local_path = class_global_data::get_game_download_path(game_id) + archive,
                                    .extra_path = installed};
    m_download_id = get_share_game_download()->download_to_file(unit, {this, &UILogoButton::on_logo_update_return});
    showLoading(true);
}

void UILogoButton::on_logo_update_return(int code, const struct_download_unit& unit) {
    m_download_id = 0;
    showLoading(false);
    if (code != download_code::ok) return log_info("%s (download: %d)", m_wanted.c_str(), code);
    class_tools::create_directory(class_tools::get_file_directory(unit.extra_path));
    int error = 0;
    if (!FileUtils::unCompressZip(unit.local_path.c_str(), unit.extra_path.c_str(), error)) return;
    if (ui::is_picture(unit.extra_path)) {
        show_picture(unit.extra_path);
    } else {
        log_info("游戏图标(%s)不是图片，下次再下载", unit.extra_path.c_str());
    }
}

void UILogoButton::show_picture(const std::string& file) { loadTextures(file, file); }

void UILogoButton::showLoading(bool shown) {
    m_spinner->setVisible(shown);
    m_spinner->stopAllActions();
    if (shown) m_spinner->runAction(act::forever(act::rotate_by(1, 360)));
}

}  // namespace hall
