#include "lobby/game_panel/ui_notice_pager.h"

#include "core/store/global_data.h"
#include "core/tools/safe_path.h"
#include "core/tools/tools.h"
#include "core/update/game_update.h"
#include "engine/base/log.h"
#include "engine/io/file_utils.h"
#include "lobby/entry/command_bus.h"
#include "lobby/game_panel/ui_notice_page.h"
#include "ui/panel.h"
#include "ui/widgets/ui_load_animation.h"

namespace hall {

struct struct_notice {
    std::string text, name, param;
    std::uint32_t need_module = 0;  // any one of these bits will do
};

namespace {

constexpr auto notice_list = "4000.json";
// Each is a page with its picture.
constexpr std::size_t most_pages = 100;

std::string notice_file(const std::string& name) {
    return class_global_data::get_game_install_path(get_share_global_data()->notice_game) + name;
}

}  // namespace

bool UINoticePager::init() {
    if (!Layout::init()) return false;
    const bool under_review = get_share_global_data()->is_checking_version();
    setSize(size);
    m_pager = ui::add(this, PageView::create());
    m_pager->setSize(size);
    m_backdrop = ui::add_image(this, under_review ? "scene_room_new/notice.png" : "scene_room_new/notice_shader.png",
                               {}, anchor::bottom_left);
    m_loading = ui::add(m_backdrop, UILoadAnimation::create(), size.centre());
    m_loading->setTextEx("数据加载中...");
    m_loading->setbtnCallback({this, &UINoticePager::on_btn_notice_again});
    m_loading->setVisible(!under_review);
    if (!under_review) on_show_notice();
    schedule("switch", 10, {this, &UINoticePager::on_schedule_switch});
    return true;
}

void UINoticePager::onExit() {
    stop_download();
    Layout::onExit();
}

// What is installed is shown at once, and replaced when a newer package has come.
void UINoticePager::on_show_notice() {
    auto* store = get_share_global_data();
    struct_version_data newest;
    if (!store->get_newest_game_version(package::notice + store->lobby_base_info.game_id, newest) &&
        !store->get_newest_game_version(package::notice, newest)) {
        return;
    }
    if (class_tools::file_exist(notice_file(notice_list))) {
        analysis_json();
        // A spoilt file is fetched again even when the version is the newest: the update replaces what differs.
        if (store->get_local_game_version(store->notice_game) >= newest.version && !m_spoilt) return;
    }
    start_download();
}

void UINoticePager::start_download() {
    m_loading->switchType(UILoadAnimation::spinning);
    m_download_id = get_share_game_update()->download_game(get_share_global_data()->notice_game,
                                                           {this, &UINoticePager::on_update_result});
}

void UINoticePager::stop_download() {
    if (m_download_id != 0) get_share_game_update()->stop_download(std::exchange(m_download_id, 0));
}

void UINoticePager::stop_waiting() {
    if (!m_backdrop->isVisible()) return;
    stop_download();
    m_loading->switchType(UILoadAnimation::try_again);
}

void UINoticePager::on_update_result(int code) {
    m_download_id = 0;
    code == 0 ? analysis_json() : m_loading->switchType(UILoadAnimation::try_again);
}

void UINoticePager::on_btn_notice_again() {
    ui::play_click();
    start_download();
}

void UINoticePager::analysis_json() {
    m_backdrop->setVisible(false);
    const auto list = json_value::parse(read_whole_file(notice_file(notice_list)).value_or(""));
    if (!list.valid()) return;
    m_pager->removeAllPages();
    m_step = 1;
    m_spoilt = false;
    for (const auto& entry : list["message"].first(most_pages, "公告图片")) {
        add_page({entry["text"].str(), entry["name"].str(), entry["param"].str(), entry["need_module"].u32()});
    }
}

void UINoticePager::add_page(const struct_notice& notice) {
    const auto picture = notice_file(notice.name);
    if (!is_safe_path(notice.name) || !class_tools::file_exist(picture)) return;
    if (notice.need_module != 0 && !(notice.need_module & get_share_global_data()->module_mask)) return;
    // It would make a blank page that cannot be tapped.
    if (!ui::is_picture(picture)) {
        log_info("公告图片(%s)不是图片，已跳过", notice.name.c_str());
        m_spoilt = true;
        return;
    }

    auto* page = UINoticePage::create();
    page->setBtnfile(picture);
    page->setBtndate(notice.param.empty() ? notice.text : notice.text + '|' + notice.param);
    page->setBtnTouch(&post_task_command);
    m_pager->addPage(page);
}

// Forth and back.
void UINoticePager::on_schedule_switch() {
    const int current = m_pager->getCurPageIndex(), last = m_pager->getPageCount() - 1;
    if (current == last) m_step = -1;
    if (current == 0) m_step = 1;
    m_pager->scrollToPage(std::min(current + m_step, last));
}

}  // namespace hall
