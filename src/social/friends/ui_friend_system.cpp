#include "social/friends/ui_friend_system.h"

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "engine/base/clock.h"
#include "social/friends/friend_bubble.h"
#include "social/friends/friend_kit.h"
#include "social/friends/ui_friend_apply.h"
#include "social/friends/ui_friend_chat.h"
#include "social/friends/ui_friend_list.h"
#include "social/friends/ui_friend_recommend.h"

namespace hall {

using friend_kit::picture;

namespace {

constexpr float start_seconds = 0.2f, slide_seconds = 0.5f;
constexpr std::int64_t dialogue_idle_seconds = std::int64_t{6} * 60 * 60;
constexpr int unread = 1;
constexpr int chat_refused = 212;
// Each entry is stored and shown: a reply holds no more than these.
constexpr std::size_t most_lines = 200, most_applications = 100, most_friends = 1000;

class_global_data& store() { return *get_share_global_data(); }

// The settings that say how far the lines and the list have been fetched.
std::string chat_mark() { return store().make_url("friend_chat_{USERID}"); }
std::string list_mark() { return store().make_url("friend_list_{USERID}"); }

void reload_friend_cache() {
    std::vector<struct_friend_data> friends;
    store().select_friend_list(friends);
}

struct_friend_chat read_line(const json_value& line) {
    const bool own = line["userid"].i32() == store().user_data.user_id;
    return {.userid = line[own ? "touserid" : "userid"].i32(),
            .issend = own ? struct_friend_chat::from_self : struct_friend_chat::from_partner,
            .chat = line["context"].str(),
            .chatid = line["id"].i32(),
            .title = line["title"].str(),
            .task = line["action"].str(),
            .deadline = line["time"].i32()};
}

struct_friend_data read_friend(const json_value& person) {
    return {.userid = person["userid"].i32(),
            .faceid = person["faceid"].i32(),
            .sexid = person["sex"].i32(),
            .intimacy = person["weight"].i32(),
            .nickname = person["nickname"].str()};
}

}  // namespace

bool UIFriendSystem::init() {
    if (!Layout::init()) return false;
    store().create_friend_table();
    setSize(visible_size());

    m_bubble = ui::add(this, FriendBubble::create({this, &UIFriendSystem::show_system}), {0, 320});
    m_mask = ui::add_nine_slice(this, "common_new/mask.png", getSize(), {}, anchor::bottom_left);
    ui::set_shown(m_mask, false);
    build_panel();

    ui::observe(this, notification::friend_new_dialogue, &UIFriendSystem::on_do_new_dialogue);
    ui::observe(this, notification::friend_recommend, &UIFriendSystem::on_do_show_recommend);
    ui::observe(this, notification::friend_hide, &UIFriendSystem::hide_system);

    setVisible(false);
    store().set_current_game_friend(this);
    scheduleOnce("schedule_once_init", start_seconds, {this, &UIFriendSystem::schedule_once_init});
    return true;
}

void UIFriendSystem::build_panel() {
    m_panel = ui::add_image(this, picture("system_bg.png"), {}, anchor::bottom_left);
    m_panel->setVisible(false);
    auto* close_area =
        ui::add_plain_button(m_panel, "common_new/kong.png", {833, 320}, this, &UIFriendSystem::hide_system);
    ui::stretch(close_area, {250, 640});
    m_close_area = close_area;
    ui::set_shown(m_close_area, false);

    m_chat_tab = add_tab("btn_chat", 78, {this, &UIFriendSystem::on_btn_chat});
    m_list_tab = add_tab("btn_list", 228, {this, &UIFriendSystem::on_btn_list});
    m_recommend_tab = add_tab("btn_recommend", 378, {this, &UIFriendSystem::on_do_show_recommend});
    m_chat_point = ui::add_image(m_panel, picture("img_point.png"), m_chat_tab->getPosition() + Point{64, 7});
    m_chat_point->setVisible(false);

    m_chat = ui::add(m_panel, UIFriendChat::create());
    m_list = ui::add(m_panel, UIFriendList::create());
    m_recommend = ui::add(m_panel, UIFriendRecommend::create());
}

// The chosen tab is the dim one.
Widget* UIFriendSystem::add_tab(const std::string& name, float x, Callback<Widget*> handler) {
    auto* tab = friend_kit::add_button(m_panel, name + "_1.png", {160, 50}, {x, 607}, std::move(handler));
    tab->loadTexturePressed(picture(name + "_1.png"));
    tab->loadTextureDisabled(picture(name + "_2.png"));
    return tab;
}

void UIFriendSystem::onExit() {
    get_share_game_push()->withdraw_callback(this);
    if (store().get_current_game_friend() == this) store().set_current_game_friend({});
    Layout::onExit();
}

void UIFriendSystem::schedule_once_init() { m_bool_show ? init_sql_data() : setVisible(false); }

void UIFriendSystem::init_sql_data() {
    setVisible(true);
    get_share_game_push()->set_friend_system_callback(this);
    reload_friend_cache();
    tidy_dialogues();
    UIFriendApply::ShowWaiting();
}

void UIFriendSystem::tidy_dialogues() {
    std::vector<struct_friend_dialogue> dialogues;
    store().select_friend_dialogue(dialogues);
    for (const auto& dialogue : dialogues) {
        if (struct_friend_data partner; !store().get_friend_data_by_user_id(dialogue.userid, partner)) {
            // A new friend's first line can come before the list that names the friend.
            if (m_list_fetches == 0) store().delete_friend_dialogue(dialogue.userid);
        } else if (dialogue.read == unread) {
            m_bubble->show_point(true);
        } else if (dialogue.userid != system_user_id && dialogue.deadline + dialogue_idle_seconds < epoch_seconds()) {
            store().delete_friend_dialogue(dialogue.userid);
        }
    }
}

void UIFriendSystem::show_system() {
    ui::play_click();
    m_bubble->show_point(false);
    m_bubble->setVisible(false);
    ui::set_shown(m_mask, true);
    // In a game the bubble floats over every popup. The open panel must not, or it would cover its own dialogs.
    m_closed_z_order = getZOrder();
    if (getParent() == ui::main_layer()) ui::raise_to_top(this);

    m_panel->setVisible(true);
    m_panel->stopAllActions();
    m_panel->setPosition({-750, 0});
    m_panel->runAction(
        act::sequence({act::move_to(slide_seconds, {0, 0}), act::call({this, &UIFriendSystem::show_system_end})}));
    get_share_game_push()->push_friend_status();

    if (m_tab != Tab::none) return;
    m_chat->init_friend_dialogue();
    on_btn_chat();
}

void UIFriendSystem::show_system_end() { ui::set_shown(m_close_area, true); }

void UIFriendSystem::hide_system() {
    if (!m_mask->isVisible()) return;
    ui::set_shown(m_mask, false);
    ui::set_shown(m_close_area, false);
    setZOrder(m_closed_z_order);
    m_bubble->rest();
    m_panel->stopAllActions();
    m_panel->runAction(act::move_to(slide_seconds, {-760, 0}));
}

void UIFriendSystem::select_tab(Tab tab) {
    m_tab = tab;
    m_chat_tab->setBright(tab != Tab::chat);
    m_list_tab->setBright(tab != Tab::list);
    m_recommend_tab->setBright(tab != Tab::recommend);
    m_chat->show_friend_chat(tab == Tab::chat);
    m_list->show_friend_list(tab == Tab::list);
    m_recommend->show_friend_recommend(tab == Tab::recommend);
}

void UIFriendSystem::on_btn_list() { select_tab(Tab::list); }

void UIFriendSystem::on_btn_chat() {
    m_chat_point->setVisible(false);
    select_tab(Tab::chat);
}

void UIFriendSystem::on_do_new_dialogue(const Notification& notification) {
    m_chat->add_talk(class_tools::to_int(notification.text));
    select_tab(Tab::chat);
}

void UIFriendSystem::on_back_message(int sub, const std::string& text) {
    UIHinting::ShowHinting(text);
    if (sub == chat_refused) m_chat->on_line_refused();
}

void UIFriendSystem::on_back_chat_delivered() { m_chat->on_line_delivered(); }

void UIFriendSystem::on_back_user_talk(const struct_friend_chat& line) { m_chat->user_talk(line); }

void UIFriendSystem::on_back_delete_user(int user_id) {
    m_list->on_delete_user(user_id);
    m_chat->on_delete_user(user_id);
}

void UIFriendSystem::on_back_status(const std::vector<int>& online_ids) {
    m_list->on_back_status(online_ids);
    m_chat->on_back_status(online_ids);
}

void UIFriendSystem::on_back_update_message(int kind) {
    switch (kind) {
        case friend_update::chats: return request_chat();
        case friend_update::applications: return request_applications();
        case friend_update::list: return request_list();
    }
}

void UIFriendSystem::request_chat() {
    friend_kit::list_call(url_id::friend_messages)
        .with("{MSGID}", store().get_config_value(chat_mark(), "0"))
        .send(this, &UIFriendSystem::on_http_friend_chat);
}

void UIFriendSystem::request_applications() {
    WebCall(url_id::friend_applications)
        .strict()
        .hint_failure("获取好友申请失败,请稍后再试", "获取好友申请失败")
        .send(this, &UIFriendSystem::on_http_friend_apply);
}

void UIFriendSystem::request_list() {
    ++m_list_fetches;
    friend_kit::list_call(url_id::friend_list)
        .with("{MSEC}", store().get_config_value(list_mark(), "0"))
        .on_finish({this, [this] { --m_list_fetches; }})
        .send(this, &UIFriendSystem::on_http_friend_list);
}

void UIFriendSystem::on_http_friend_chat(const WebReply& reply) {
    const int newest = reply.data["msgid_new"].i32();
    if (reply.data.has("msg")) {
        for (const auto& line : reply.data["msg"].first(most_lines, "私聊消息")) take_line(read_line(line));
        if (m_tab != Tab::chat) m_chat_point->setVisible(true);
        m_bubble->show_point(true);
    }
    if (newest != 0) store().set_config_int(chat_mark(), newest);
}

// Fetches can overlap, and they bring back the own lines that were stored when they were confirmed.
void UIFriendSystem::take_line(const struct_friend_chat& line) {
    if (store().have_friend_chat(line.userid, line.chatid)) return;
    store().update_friend_intimacy(line.userid);
    store().insert_friend_chat(line);
    m_chat->user_talk(line);
    const bool seen = line.userid == m_chat->get_curr_chat_id() && m_mask->isShown();
    store().update_friend_dialogue(
        {.userid = line.userid, .read = seen ? 0 : unread, .chatid = line.chatid, .deadline = line.deadline});
}

void UIFriendSystem::on_http_friend_apply(const WebReply& reply) {
    for (const auto& application : reply.data["msg"].first(most_applications, "好友申请")) {
        UIFriendApply::ShowFriendApply({.userid = application["userid"].i32(),
                                        .faceid = application["faceid"].i32(),
                                        .sexid = application["sex"].i32(),
                                        .nickname = application["nickname"].str(),
                                        .comment = application["context"].str()});
    }
}

// The whole reply is read before the table is emptied: a bad one must not cost the player the stored friends.
void UIFriendSystem::on_http_friend_list(const WebReply& reply) {
    const auto stamp = reply.data["msec"].str();
    std::vector<struct_friend_data> friends;
    for (const auto& person : reply.data["friends"].first(most_friends, "好友列表")) {
        friends.push_back(read_friend(person));
    }

    const bool changed = reply.data.has("friends") && stamp != store().get_config_value(list_mark(), "0");
    if (changed) store().delete_friend_list();
    for (const auto& person : friends) store().update_friend_list(person);
    store().set_config_value(list_mark(), stamp);
    if (!changed) return;

    reload_friend_cache();
    m_list->bool_init_list(false);
    m_chat->on_friends_changed();
    get_share_game_push()->push_friend_status();
}

}  // namespace hall
