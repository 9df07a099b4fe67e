#include "social/friends/ui_friend_apply.h"

#include "support/panel_fixture.h"

namespace {

using namespace hall;

using FriendApply = test::PanelFixture;

// Without a push connection nothing can be sent.
TEST_F(FriendApply, AnAnswerThatCannotBeSentLeavesTheApplicationWaiting) {
    store().user_data.user_id = 100002;
    UIFriendApply::ShowFriendApply({.userid = 100003, .nickname = "Bob", .comment = "hi"});
    ASSERT_TRUE(player.waits_for("ID:100003"));
    player.tap("ui_friend/btn_true.png");
    EXPECT_TRUE(player.waits_for("发送失败,请稍后再试"));
    EXPECT_TRUE(player.waits_until_gone("ID:100003"));
    player.waits(0.5);
    EXPECT_FALSE(player.sees("ID:100003"));

    UIFriendApply::ShowWaiting();
    EXPECT_TRUE(player.waits_for("ID:100003"));
    player.tap("ui_friend/btn_cancel.png");
    EXPECT_TRUE(player.waits_until_gone("ID:100003"));
}

// The answer counts however soon the player taps: the popup closes once it has opened.
TEST_F(FriendApply, AnAnswerDuringTheOpeningZoomCounts) {
    UIFriendApply::ShowFriendApply({.userid = 100003, .nickname = "Bob", .comment = "hi"});
    player.waits(0.05);
    player.tap("ui_friend/btn_true.png");
    EXPECT_TRUE(player.waits_for("发送失败,请稍后再试"));
    EXPECT_TRUE(player.waits_until_gone("ID:100003"));
}

}  // namespace
