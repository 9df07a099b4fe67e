/*
 * Sends a friend application with a greeting to one player. ShowAdd opens the popup and notes whom
 * it is for and where that player was found, and on_btn_true sends from those notes. A typed
 * greeting is stored and becomes the usual one for later applications.
 */
#include "social/friends/ui_friend_add.h"

#include "core/protocol/game_push.h"
#include "core/store/global_data.h"
#include "social/friends/friend_kit.h"
#include "social/friends/user_flags.h"

namespace hall {

namespace {

std::string greeting_setting() { return get_share_global_data()->make_url("apply_context_{USERID}"); }

// The one that the player typed last, or else the default.
std::string usual_greeting() {
    const auto stored = get_share_global_data()->get_config_value(greeting_setting());
    return stored.empty() ? "嗨~加个好友，有空一起玩游戏呀~" : stored;
}

}  // namespace

void UIFriendAdd::ShowAdd(const struct_friend_apply& player, int source) {
    if (auto* popup = ui::instance<UIFriendAdd>(z_order)) popup->show_add(player, source);
}

bool UIFriendAdd::init() {
    if (!ApplicationPopup::init()) return false;
    auto* frame = GetPopupGui();
    ui::add_title(frame, "common_new/title/title_apply.png");
    m_flags = ui::add(frame, UserFlags::create({54, 54, 54}), {-106, 60});
    // The usual greeting is just the placeholder. The field itself holds no text until the player
    // types, and on_btn_true falls back to the usual greeting when it is empty.
    m_greeting = friend_kit::add_text_field(frame, usual_greeting(), 22, {400, 90}, {-200, -65});
    friend_kit::add_button(frame, "btn_add.png", button_size, {0, -115}, {this, &UIFriendAdd::on_btn_true});
    return true;
}

void UIFriendAdd::show_add(const struct_friend_apply& player, int source) {
    openPopups();
    m_user_id = player.userid;
    m_source = source;
    show_player(player);
    m_flags->set_labels(player.tag1, player.tag2);
}

void UIFriendAdd::on_btn_true() {
    // A second tap while the popup is closing would otherwise send the application again.
    if (is_closing()) return;
    const auto typed = m_greeting->getText();
    if (!typed.empty()) get_share_global_data()->set_config_value(greeting_setting(), typed);
    const auto greeting = typed.empty() ? usual_greeting() : typed;
    if (!get_share_game_push()->push_friend_apply(m_user_id, greeting, m_source, &ApplicationPopup::hint_not_sent)) {
        return hint_not_sent();
    }
    // Reached only if the push call returned true; otherwise the popup stays open, with the typed
    // text, for another try.
    NotificationCenter::instance().post(notification::apply_friend, std::to_string(m_user_id));
    closePopups();
}

}  // namespace hall
