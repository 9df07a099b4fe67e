/*
 * Fetches the notices when the popup is created and builds a row and a page for each, paired in
 * m_entries. Selecting an id shows its page, marks its row as read and brings the red dot up to
 * date. A newest notice that differs from the last one noted sets m_show_pending, which the
 * repeating check picks up once no other frame is in the way. The rows write the read marks to the
 * database, so the order of steps in list_notices matters.
 */
#include "account/notices/ui_notice.h"

#include <unordered_set>

#include "account/notices/ui_notice_btn_item.h"
#include "account/notices/ui_notice_detail_panel.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr Size frame_size{770, 464}, list_size{220, 400};
// Each notice is a row and a page; more than this would only make the lobby wait.
constexpr std::size_t most_notices = 100;
constexpr ui::Grid list_grid{.cell = {list_size.width, 82}, .first = {2, 82}};

// An empty button name gets a default title, so the page's button is never left blank.
struct_notice_data read_notice(const json_value& notice) {
    const auto button = notice["btn_name"].str();
    return {.title = notice["title"].str(),
            .content = notice["content"].str(),
            .create_time = notice["create_time"].str(),
            .id = notice["id"].i32(),
            .btn_action = notice["btn_action"].str(),
            .btn_name = button.empty() ? "我知道了" : button};
}

}  // namespace

bool UINotice::init() {
    if (!UIPopups::init()) return false;
    ui::adopt_instance(this);
    SetPopupGui("common_new/ui_rank_gold/rank_bg.png");
    SetSizeP(frame_size);
    auto* frame = GetPopupGui();
    ui::add_title(frame, "common_new/title/title_notice.png");
    // Positions count from the frame's centre: 24 - 770 / 2 = -361 puts the column's left edge 24
    // inside the frame.
    auto* column =
        ui::add_image(frame, "common_new/ui_notice/notice_btn_bg.png", {24 - frame_size.width / 2, 0}, anchor::left);
    m_list = ui::add_scroll_view(column, list_size, {5, 5 - column->getSize().height / 2});
    m_list->setBounceEnabled(true);
    m_detail = ui::add_image(frame, "common_new/ui_notice/notice_detail.png", {118, 0});
    m_spinner = ui::add_image(frame, "common_new/loading.png");
    m_spinner->runAction(act::forever(act::rotate_by(1, 360)));

    // Repeats from creation on, whether the popup is open or not, because a new notice may have to
    // wait for other frames to close.
    schedule("show", 1, {this, &UINotice::on_schedule_show});
    request_notice();
    return true;
}

// Without the module the result is false and nothing opens; closing does not depend on the module.
bool UINotice::show_notice(bool show) {
    if (!show) return closePopups(false);
    return get_share_global_data()->is_have_notice() && openPopups(false);
}

void UINotice::request_notice() {
    // Refusals go to the same handler as answers, so its checks for the scene come before any
    // message box.
    WebCall(url_id::notice_list)
        .on_finish({this, [this] { m_spinner->setVisible(false); }})
        .on_refusal({this, &UINotice::on_http_notice})
        .send(this, &UINotice::on_http_notice);
}

void UINotice::on_http_notice(const WebReply& reply) {
    const auto* store = get_share_global_data();
    // The answer can arrive after the player has moved on; it is then dropped without a message.
    if (hasLeftStage() || store->get_curr_scene() != scene_id::lobby || store->is_SARFT()) return;
    if (!reply.ok()) return class_tools::show_messagebox(reply.refusal_text(), "提示");

    list_notices(reply.data);
    if (m_entries.empty()) {
        UIHinting::ShowHinting("暂无最新公告内容...");
        return check_have_no_read();
    }
    const int newest = m_entries.front().row->getNoticeData().id;
    // This marks the newest notice as read even while the popup is closed, so the red dot depends
    // on the others.
    select(newest);
    note_newest(newest);
}

// Only the notices that are still listed keep their read marks. They are written as one, so that the lobby waits for
// the disk once rather than twice for every notice.
void UINotice::list_notices(const json_value& notices) {
    // The marks are copied out before they are deleted, since add_notice then writes every row as
    // unread. If 7 and 9 were read and 9 and 10 are listed now, 9 is marked again, 10 stays unread
    // and 7 is gone.
    std::vector<int> read_list;
    get_share_global_data()->get_notice_read(read_list);
    const std::unordered_set<int> read_ids(read_list.begin(), read_list.end());
    // Has to be matched by the release below: a return in between would leave the writes
    // uncommitted.
    get_share_global_data()->execute_sql("savepoint notices");
    get_share_global_data()->delete_notice_read();
    for (const auto& notice : notices.first(most_notices, "公告")) add_notice(notice);

    std::vector<Node*> rows;
    for (const auto& [row, page] : m_entries) {
        if (read_ids.contains(row->getNoticeData().id)) row->setNoticeRead();
        rows.push_back(row);
    }
    get_share_global_data()->execute_sql("release notices");
    ui::place_in_grid(m_list, rows, list_grid);
}

void UINotice::add_notice(const json_value& entry) {
    const auto notice = read_notice(entry);
    auto* row = ui::add(m_list, UINoticeBtnItem::create());
    row->setNoticeData(notice);
    ui::on_tap(row, this, [this, id = notice.id] { select(id); });
    auto* page = UINoticeDetailPanel::create(notice);
    // Centres the page 20 above the middle of m_detail: for a page of 494 by 414 the corner lies
    // at (-247, -187).
    ui::add(m_detail, page, Point{0, 20} - page->getSize().centre());
    m_entries.push_back({row, page});
}

// A new player is left alone: the notice is still new at the next logon.
void UINotice::note_newest(int id) {
    auto* store = get_share_global_data();
    int last_id = 0, type = 0;
    std::string content;
    store->get_last_notice(last_id, type, content);
    // Any other id counts as new, not just a higher one: if notice 12 was noted and is withdrawn,
    // 11 at the front opens the popup again.
    if (!store->is_have_notice() || id == last_id || store->user_data.logon_count == 1) return;
    m_show_pending = true;
    store->set_last_notice(id, 0, "");
}

// Exactly the rows with this id become untouchable and show their pages; the others are released
// and hidden.
void UINotice::select(int id) {
    for (const auto& [row, page] : m_entries) {
        const bool selected = row->getNoticeData().id == id;
        row->set_touch(!selected);
        page->setVisible(selected);
        if (selected) row->setNoticeRead();
    }
    check_have_no_read();
}

void UINotice::check_have_no_read() {
    // With no entries all_of is true, so an empty list puts the dot out; a single unread row
    // lights it.
    if (m_red_dot) m_red_dot->setVisible(!std::ranges::all_of(m_entries, &UINoticeBtnItem::is_read, &Entry::row));
}

void UINotice::on_schedule_show() {
    const auto* store = get_share_global_data();
    // Leaves before the flag is touched, so the popup stays pending while either frame exists. The
    // exchange below clears the flag, so it opens once.
    if (store->get_activity_frame() || store->get_luckwheel_frame()) return;
    if (std::exchange(m_show_pending, false)) show_notice(true);
}

}  // namespace hall
