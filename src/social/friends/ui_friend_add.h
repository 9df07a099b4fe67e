// Sends a friend application, with a greeting.
#pragma once

#include "social/friends/application_popup.h"

namespace hall {

class UIEditBox;
class UserFlags;

// Where the player found the other one; the server is told.
namespace apply_source {
inline constexpr int player_card = 0, recommendation = 2;
}

class UIFriendAdd : public ApplicationPopup {
public:
    // The nickname is plain UTF-8.
    static void ShowAdd(const struct_friend_apply& player, int source);
    bool init() override;

private:
    void show_add(const struct_friend_apply& player, int source);
    void on_btn_true();

    UserFlags* m_flags = nullptr;
    UIEditBox* m_greeting = nullptr;
    int m_user_id = 0, m_source = 0;
};

}  // namespace hall
