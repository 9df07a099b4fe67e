/*
 * Takes the client into a playground, where the player picks a chair at a table, and checks its
 * limits, its bank and what happens when connections break. enters_playground is the shared way
 * in, and a free chair on screen is the sign that it has loaded. The sandbox's faults do double
 * duty: they hold or drop chosen requests, and they count the requests of a command pair, even
 * where no fault was set.
 */
#include "core/store/global_data.h"
#include "game/room/room_protocol.h"
#include "journey/steps.h"
#include "support/game_journey.h"
#include "support/room_visitor.h"

namespace test {
namespace {

constexpr auto free_chair = "ui_chair_sit_down.png";

class Playground : public GameJourney {
protected:
    // From the lobby's first page: downloads the game and its playground on the way.
    testing::AssertionResult enters_playground(const std::string& game, const std::string& room) {
        player.tap(game);
        player.tap(room);
        player.tap("立即下载");
        player.tap("立即升级");
        return player.waits_for(free_chair);
    }

    void scrolls_to_the_last_tables() {
        player.drag({568, 20}, {568, 490});
        player.waits(2);
    }
};

TEST_F(Playground, MeetsTheLimitsUsesTheBankPlaysAndReturns) {
    first_chair_wins();
    // The table limit is 200,000 (5万-20万), so 15,000 have to go. The add button brings 5000 at the
    // first tap and 15,000 at the second, and the bank ends at 50,000 + 15,000 = 65,000.
    sandbox.ledger().update(ann_id, [](sandbox::User& user) { user.gold = 215'000, user.bank = 50'000; });
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(enters_playground("logo_101.png", "高手对战场"));
    EXPECT_TRUE(player.waits_until_gone("boy_min.png"));
    player.saves_screen("playground");

    scrolls_to_the_last_tables();
    player.tap(free_chair, static_cast<int>(player.find_all(free_chair).size()) - 1);
    EXPECT_TRUE(player.waits_for("6万金币礼包"));
    player.waits(0.5);
    player.tap_at({20, 20});
    ASSERT_TRUE(player.waits_until_gone("6万金币礼包"));

    player.tap(free_chair, 0);
    EXPECT_TRUE(player.waits_for("您的金币已经超出游戏桌上限，请将部分金币存入保险柜！"));
    player.tap("确定");
    ASSERT_TRUE(player.waits_for("21,5000"));
    player.tap("ui_bank/btn_add.png");
    player.tap("ui_bank/btn_add.png");
    player.saves_screen("room_bank");
    player.tap("btn_bank_save.png");
    EXPECT_TRUE(player.waits_for("成功存入15000金币"));
    EXPECT_EQ(sandbox.ledger().user(ann_id).bank, 65'000);
    player.tap("btn_bank_close.png");
    EXPECT_TRUE(player.waits_for("200000"));
    EXPECT_EQ(sandbox.faults().count({2, 1}), 0);

    ASSERT_TRUE(player.waits_until_gone("btn_bank_close.png"));
    player.tap(free_chair, 3);  // the first chair of the empty table
    ASSERT_TRUE(starts_hand());
    ASSERT_TRUE(finishes_hand());
    player.tap("btn_leave.png");
    ASSERT_TRUE(reaches_scene(hall::scene_id::playground));
    EXPECT_TRUE(player.waits_until_gone("小安"));
    EXPECT_TRUE(player.sees("5万-20万"));
    // The 200,000 left after the bank plus 4000 from the hand; playground, lobby and ledger must
    // agree on it.
    EXPECT_TRUE(player.sees("204000"));

    player.tap("ui_playground/btn_return.png");
    ASSERT_TRUE(reaches_lobby());
    EXPECT_TRUE(player.waits_for("204000"));
    EXPECT_EQ(sandbox.ledger().user(ann_id).gold, 204'000);
}

// A transfer that the room holds back is sent once however often OK is tapped; when its wait ends, the connection
// goes, the bank closes and nothing was moved twice.
TEST_F(Playground, AHeldTransferIsSentOnceAndItsEndClosesTheBank) {
    const Target transfer{hall::room_main::user, hall::room_user::bank_access};
    sandbox.ledger().update(ann_id, [](sandbox::User& user) { user.gold = 215'000, user.bank = 50'000; });
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(enters_playground("logo_101.png", "高手对战场"));
    player.tap("btn_bank.png");
    ASSERT_TRUE(player.waits_for("21,5000"));
    sandbox.faults().add(transfer, Fault::hold(), 1);  // held until its connection goes
    player.tap("ui_bank/btn_add.png");
    player.tap("btn_bank_save.png");
    ASSERT_TRUE(player.waits_until([&] { return sandbox.faults().count(transfer) == 1; }));
    // The waiting overlay goes first so that the second tap really reaches the save button; the
    // client then answers it by itself, and the count below stays at 1.
    taps_overlay_away(player);
    player.tap("btn_bank_save.png");
    EXPECT_TRUE(player.waits_for("上一笔操作正在处理中，请稍候..."));
    player.waits(15);
    EXPECT_TRUE(player.waits_until_gone("btn_bank_save.png"));
    EXPECT_EQ(sandbox.faults().count(transfer), 1);

    ASSERT_TRUE(player.waits_for(free_chair));
    player.waits(1);
    player.tap("btn_bank.png");
    // Still the full 215,000: the held transfer took nothing. The fault was set for one request,
    // so this one passes, and the bank ends at 50,000 + 5000.
    ASSERT_TRUE(player.waits_for("21,5000"));
    player.tap("ui_bank/btn_add.png");
    player.tap("btn_bank_save.png");
    EXPECT_TRUE(player.waits_for("成功存入5000金币"));
    EXPECT_EQ(sandbox.ledger().user(ann_id).bank, 55'000);
}

TEST_F(Playground, ShowsOthersReconnectsAndGivesUpWithTheServer) {
    start(960, 640);
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(enters_playground("logo_103.png", "自选座位场"));
    RoomVisitor bob(sandbox, bob_id, 103, 101);
    ASSERT_EQ(bob.sit_down(0, 1), "");
    EXPECT_TRUE(player.waits_for("阿波"));
    player.saves_screen("playground_960");

    // Cuts Bob off as well as the client. His nickname going while the limits stay on show means
    // that the client is still in the playground and has brought its tables up to date.
    sandbox.server(Service::room).drop_connections();
    EXPECT_TRUE(player.waits_until_gone("阿波"));
    EXPECT_TRUE(player.sees("1万以上"));

    // Stopping the service, unlike cutting its connections, leaves nothing to reconnect to; the
    // client gives up with (3), whereas dropped logons end in (6).
    sandbox.stop(Service::room);
    EXPECT_TRUE(player.waits_for("连接游戏服务失败...(3)"));
    player.tap("我知道了");
    EXPECT_TRUE(reaches_lobby());
}

TEST_F(Playground, GivesUpARoomThatDropsEveryLogonAfterThreeTries) {
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(enters_playground("logo_103.png", "自选座位场"));
    const sandbox::Target logon{1, 4};
    sandbox.faults().add(logon, sandbox::Fault::drop());
    sandbox.server(Service::room).drop_connections();
    EXPECT_TRUE(player.waits_for("连接游戏服务失败...(6)"));
    // The 1 is the logon that worked before the fault was set; the 3 are the dropped tries.
    EXPECT_EQ(sandbox.faults().count(logon), 1 + 3);
    player.tap("我知道了");
    EXPECT_TRUE(reaches_lobby());
}

TEST_F(Playground, AHandBegunOnAnotherDeviceBringsItsOwnGameAndTables) {
    first_chair_wins();
    {
        // The block ends in the middle of the hand, which destroys the visitor and leaves Ann's
        // hand open in game 103, while she picks game 101 on the phone.
        RoomVisitor other_device(sandbox, ann_id, 103, 101);
        ASSERT_EQ(other_device.sit_down(), "");
        other_device.get_ready();
        other_device.wait_for_turn();
    }
    ASSERT_TRUE(enters_lobby());
    player.tap("logo_101.png");
    player.tap("room_list_button0.png");
    player.tap("立即下载");
    // The other device made the first logon, the phone makes the second. The next prompt has the
    // same label as the last, so the test waits for that logon before it taps again.
    ASSERT_TRUE(player.waits_until([&] { return sandbox.faults().count({1, 4}) == 2; }));
    player.tap("立即下载");
    player.tap("立即升级");
    ASSERT_TRUE(finishes_hand());
    player.tap("btn_leave.png");
    EXPECT_TRUE(player.waits_for(free_chair));
}

TEST_F(Playground, QuickStartFindsASeat) {
    start(2340, 1080);
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(enters_playground("logo_101.png", "高手对战场"));
    player.saves_screen("playground_2340");
    player.tap("btn_setting.png");
    EXPECT_TRUE(player.waits_for("common_new/ui_setting/btn_about.png"));
    EXPECT_FALSE(player.sees("common_new/ui_setting/btn_change_account.png"));
    player.tap("common_new/popus_close.png");
    // No chair is tapped here; the ready button is the proof that a seat was found.
    player.tap("ui_playground/btn_quick_start.png");
    EXPECT_TRUE(player.waits_for("twenty_one/btn_ready.png"));
}

}  // namespace
}  // namespace test
