#include "social/friends/ui_friend_apply.h"

#include <map>

#include "core/protocol/game_push.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "social/friends/friend_kit.h"

namespace hall {

namespace {

struct Unanswered {
    std::map<int, std::vector<struct_friend_apply>> by_receiver;
};

// Those of the player who is logged on, oldest first.
std::vector<struct_friend_apply>& waiting() {
    return shared<Unanswered>().by_receiver[get_share_global_data()->user_data.user_id];
}

void keep_waiting(const struct_friend_apply& application) {
    if (std::ranges::count(waiting(), application.userid, &struct_friend_apply::userid) == 0) {
        waiting().push_back(application);
    }
}

}  // namespace

void UIFriendApply::ShowFriendApply(const struct_friend_apply& application) {
    keep_waiting(application);
    ShowWaiting();
}

void UIFriendApply::ShowWaiting() {
    if (waiting().empty()) return;
    auto* popup = ui::instance<UIFriendApply>(z_order);
    if (popup && !popup->isVisible()) popup->show_friend_apply(waiting().front());
}

bool UIFriendApply::init() {
    if (!ApplicationPopup::init()) return false;
    hide_close_btn(false);
    set_close_callback({this, &UIFriendApply::on_closed});

    auto* frame = GetPopupGui();
    m_message = ui::add_text_area(frame, "", 22, friend_kit::typed_color, {400, 96}, {-200, 26}, anchor::top_left,
                                  HorizontalAlignment::left, VerticalAlignment::top);
    friend_kit::add_button(frame, "btn_cancel.png", button_size, {-120, -115}, {this, &UIFriendApply::on_btn_cancel});
    friend_kit::add_button(frame, "btn_true.png", button_size, {120, -115}, {this, &UIFriendApply::on_btn_true});
    return true;
}

void UIFriendApply::show_friend_apply(struct_friend_apply application) {
    openPopups();
    m_application = application;
    m_user_id = application.userid;
    application.nickname = class_tools::url_decode(application.nickname);
    show_player(application);
    m_message->setText(class_tools::url_decode(application.comment));
}

// The popup has no other way out, so it closes even when the answer could not be sent. That application then
// waits on, and comes back when the player's applications are shown again; so does one whose answer the server did
// not confirm, for the player it was shown to.
void UIFriendApply::answer(bool agree) {
    if (is_closing()) return;
    const auto on_no_answer = [application = m_application, receiver = get_share_global_data()->user_data.user_id] {
        if (get_share_global_data()->user_data.user_id != receiver) return;
        keep_waiting(application);
        hint_not_sent();
    };
    m_unsent = !get_share_game_push()->push_friend_agree(m_user_id, agree ? 1 : 0, on_no_answer);
    if (m_unsent) {
        hint_not_sent();
    } else {
        std::erase_if(waiting(), [this](const auto& application) { return application.userid == m_user_id; });
    }
    closePopups(true);
}

void UIFriendApply::on_closed() {
    setTouchEnabled(false);
    if (!std::exchange(m_unsent, false)) ShowWaiting();
}

}  // namespace hall
