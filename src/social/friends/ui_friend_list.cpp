/*
 * Shows the friends as a table over m_rows, a copy of the store's list. Online states come
 * separately: showing the page asks for them, and on_back_status marks and regroups the rows. A
 * deletion is sent once the player confirms it, and the rows follow when on_delete_user is called.
 * Cells are filled by index from m_rows, so each change to it has to end in reload_table.
 */
#include "social/friends/ui_friend_list.h"

#include "core/protocol/game_push.h"
#include "core/store/global_data.h"
#include "social/friends/friend_kit.h"

namespace hall {

using friend_kit::picture;

namespace {

constexpr Size row_size{700, 90};
// Passed in place of a user id, both when asking for a deletion and in on_delete_user.
constexpr int every_friend = 0;

// The rows change only when the server has confirmed it; the player is told of a deletion that it did not confirm,
// and may ask again.
void ask_to_delete(int user_id, const std::string& question) {
    // The id is captured by value, because the player confirms after this function has returned.
    const auto on_btn_delete_confirm = [user_id] {
        get_share_game_push()->push_friend_delete(user_id, [] { UIHinting::ShowHinting("删除失败,请稍后再试"); });
    };
    UIMessageBoxEx::ShowMessageBox({.text = question, .with_cancel = true, .on_ok = on_btn_delete_confirm});
}

void on_btn_list_hint() { NotificationCenter::instance().post(notification::friend_recommend); }

class FriendListItem : public Layout {
public:
    bool init() override {
        if (!Layout::init()) return false;
        setSize(row_size);
        ui::add_image(this, picture("friendlist_item_bg.png"), row_size.centre());
        m_head = friend_kit::add_head(this, {50, 45});
        m_sex = ui::add_image(this, "", {101, 63});
        m_name = ui::add_label(this, "", 24, friend_kit::name_color, {116, 62}, anchor::left);
        m_intimacy = ui::add_label(this, "", 24, friend_kit::intimacy_color, {116, 27}, anchor::left);
        m_status = ui::add_image(this, "", {670, 69}, anchor::right);
        friend_kit::add_button(this, "btn_list_chat.png", {70, 70}, {595, 32}, {this, &FriendListItem::on_btn_chat});
        m_delete = friend_kit::add_button(this, "btn_list_delete.png", {70, 70}, {660, 32},
                                          {this, &FriendListItem::on_btn_delete});
        return true;
    }

    // The table fills the same cell for different friends over time, so everything that depends on
    // the friend must be set here, even values that seem unchanged.
    void set_friend_data(const struct_friend_data& person) {
        // The buttons read this copy when tapped, so they act on the friend the row shows now.
        m_friend = person;
        m_head->set_head(70, 70, person.userid, person.faceid, person.sexid);
        m_sex->loadTexture(friend_kit::sex_picture(person.sexid));
        m_name->setTextEx(friend_kit::name_with_id(person), 470, text_fit::cut_end);
        m_intimacy->setText(friend_kit::intimacy_text(person.intimacy));
        m_status->loadTexture(friend_kit::status_picture(person.online));
        // Set both ways, because a cell that showed the system account may show an ordinary friend
        // next.
        m_delete->setVisible(person.userid != system_user_id);
    }

private:
    void on_btn_chat() {
        NotificationCenter::instance().post(notification::friend_new_dialogue, std::to_string(m_friend.userid));
    }

    void on_btn_delete() { ask_to_delete(m_friend.userid, "是否确定删除好友【" + m_friend.nickname + "】？"); }

    struct_friend_data m_friend;
    UICustomImage* m_head = nullptr;
    UILabelEx *m_name = nullptr, *m_intimacy = nullptr;
    ImageView *m_sex = nullptr, *m_status = nullptr;
    Widget* m_delete = nullptr;
};

}  // namespace

bool UIFriendList::init() {
    if (!Layout::init()) return false;
    friend_kit::set_up_page(this, "list_bg.png");
    m_table = ui::add(this, TableView::create({695, 575}, row_size.height), {0, 10});
    m_table->setTopDown(true);
    m_table->setCellFiller({this, &UIFriendList::fill_cell});

    m_hint = friend_kit::add_button(this, "btn_list_hint.png", {300, 60}, {350, 330}, &on_btn_list_hint);
    ui::add_plain_button(this, picture("all_delete.png"), {631, 607},
                         [] { ask_to_delete(every_friend, "是否确定删除所有好友？"); });
    return true;
}

void UIFriendList::show_friend_list(bool show) {
    setVisible(show);
    if (!show) return;
    get_share_game_push()->push_friend_status();
    // Rows already read are kept when the page is shown again; just the online states are asked
    // for each time.
    if (!m_initialised) read_rows();
}

void UIFriendList::bool_init_list(bool initialised) {
    m_initialised = initialised;
    // read_rows sets the flag again, so passing false means reading the list at once, and the flag
    // ends up true in either case.
    if (!initialised) read_rows();
}

void UIFriendList::read_rows() {
    get_share_global_data()->get_friend_data_vector(m_rows);
    m_initialised = true;
    // The fresh rows have not had the last answer applied. Forgetting it lets a list of the same
    // ids through on_back_status again.
    m_online_ids.clear();
    m_hint->setVisible(m_rows.empty());
    reload_table();
}

// Rows move between the two groups; they are not sorted again.
void UIFriendList::on_back_status(const std::vector<int>& online_ids) {
    // The order of the ids does not matter: 3, 7 after 7, 3 counts as no change and spares the
    // table a reload.
    if (!m_initialised || std::ranges::is_permutation(online_ids, m_online_ids)) return;
    m_online_ids = online_ids;
    for (auto& row : m_rows) row.online = std::ranges::count(online_ids, row.userid) > 0;
    // Order within each group is kept. With rows 1, 2, 3, 4 and 2 and 4 online the result is 2, 4,
    // 1, 3; if then just 3 is online, it becomes 3, 2, 4, 1.
    std::stable_partition(m_rows.begin(), m_rows.end(), [](const auto& row) { return row.online != 0; });
    reload_table();
}

void UIFriendList::on_delete_user(int user_id) {
    // Reads the list anew instead of emptying it, so the store must already reflect the deletion
    // when this is called.
    if (user_id == every_friend) return read_rows();
    std::erase_if(m_rows, [user_id](const auto& row) { return row.userid == user_id; });
    reload_table();
}

void UIFriendList::reload_table() { m_table->reloadData(static_cast<int>(m_rows.size())); }

void UIFriendList::fill_cell(Layout* cell, int index) {
    // A cell gets its row widget at the first fill and keeps it for later ones. The cast below
    // relies on that widget being the cell's first child.
    if (cell->getChildren().empty()) cell->addChild(make<FriendListItem>());
    static_cast<FriendListItem*>(cell->getChildren().front().get())->set_friend_data(m_rows[index]);
}

}  // namespace hall
