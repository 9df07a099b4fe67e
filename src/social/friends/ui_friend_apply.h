// Shows the friend applications that have reached the player, one after another, and sends the answers.
#pragma once

#include "social/friends/application_popup.h"

namespace engine {
class Label;
}

namespace hall {

class UIFriendApply : public ApplicationPopup {
public:
    // The nickname and the greeting are URL-encoded. An application waits, also past its scene, until it is answered.
    static void ShowFriendApply(const struct_friend_apply& application);
    // Shows the first that waits, unless one is on screen.
    static void ShowWaiting();
    bool init() override;

private:
    void show_friend_apply(struct_friend_apply application);
    void on_btn_true() { answer(true); }
    void on_btn_cancel() { answer(false); }
    void answer(bool agree);
    void on_closed();

    Label* m_message = nullptr;
    struct_friend_apply m_application;
    int m_user_id = 0;
    bool m_unsent = false;
};

}  // namespace hall
