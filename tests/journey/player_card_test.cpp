/*
 * Plays at a card table through the client's screen against a sandbox server and checks what a
 * player's card offers there: praise, gifts, kicks, reports, friendship and props. Ann is the
 * client's own player; Bob is a scripted visitor whose card opens at a tap on his nickname. Goods
 * go straight into the server's ledger, and results are read from the screen, the client's store
 * or the ledger. Each test calls meet_bob before it opens a card, since that puts both players at
 * the table.
 */
#include "core/store/global_data.h"
#include "game/room/game_room.h"
#include "social/bugle/ui_bugle_send_ex.h"
#include "support/game_journey.h"
#include "support/room_visitor.h"
#include "support/script_checks.h"
#include "ui/kit/stage.h"

namespace test {
namespace {

// The same number names a fund in the server's ledger and a prop in the client's store.
constexpr int gold_bag = 1003, car = 1013, kick_card = 1016;

class PlayerCard : public GameJourney {
protected:
    // Ann sits down, and Bob joins her and a bot.
    void meet_bob() {
        ASSERT_TRUE(enters_lobby());
        ASSERT_TRUE(takes_seat());
        ASSERT_TRUE(player.waits_until_gone("seat_empty.png"));
        bob.emplace(sandbox, bob_id, game_id, first_room);
        ASSERT_EQ(bob->sit_down(), "");
        ASSERT_TRUE(player.waits_for("阿波"));
    }

    void open_card(const std::string& nickname) {
        player.tap(nickname);
        ASSERT_TRUE(player.waits_for("gameinfo/img_head.png"));
    }

    void close_card() {
        player.waits(0.2);
        player.tap_at({1000, 180});
        ASSERT_TRUE(player.waits_until_gone("gameinfo/img_head.png"));
    }

    // Empty until meet_bob, so a test decides when Bob connects; reset destroys the visitor in the
    // middle of a test. As a member of the derived fixture he also goes before anything
    // GameJourney owns.
    std::optional<RoomVisitor> bob;
};

TEST_F(PlayerCard, PraisesAPlayerOnceForEachHand) {
    sandbox.ledger().add(ann_id, car, 150);
    // Three of the four hands gain and one loses: 3 / 4 = 75%, and 3胜/1负/0平. The 150 cars added
    // above are past two digits and are expected as 99+.
    for (const int change : {100, 100, 200, -100}) {
        sandbox.ledger().execute("insert into hands(user, game, change) values(?, ?, ?)", {bob_id, game_id, change});
    }
    meet_bob();
    open_card("阿波");
    for (const char* text : {"75%", "3胜/1负/0平", "99+", "500"}) EXPECT_TRUE(player.sees(text));
    player.saves_screen("player_card");
    player.tap_at({568, 380});
    player.tap("btn_praise.png");
    EXPECT_TRUE(player.waits_for("点赞成功，每局游戏限对同个玩家点赞一次"));
    EXPECT_TRUE(player.waits_for("(1)"));

    close_card();
    open_card("阿波");
    // The praise is spent for this hand, so the reopened card has no button; the hand started
    // below brings it back, and the count goes from 1 to 2.
    EXPECT_FALSE(player.sees("btn_praise.png"));
    close_card();

    bob->get_ready();
    ASSERT_TRUE(starts_hand());
    open_card("阿波");
    player.tap("btn_praise.png");
    EXPECT_TRUE(player.waits_for("(2)"));
    // Ann holds no kick card, yet she is told about the running hand and not offered a card to
    // buy: the hand is checked first.
    player.tap("btn_t.png");
    EXPECT_TRUE(player.waits_for("正在游戏中，无法踢TA离开。"));
}

TEST_F(PlayerCard, GiftsComeFromTheBagFirstAndThenCostGold) {
    sandbox.ledger().add(ann_id, car, 4);
    meet_bob();
    open_card("阿波");
    player.tap("gift/0/icon.png");
    EXPECT_TRUE(player.waits_for("99900"));

    open_card("阿波");
    // Asks for ten at once. The bag holds 4 cars, so 6 are bought: 99900 - 96900 = 3000, or 500
    // each. The choice of ten is kept under check_mask_ten_gift.
    player.tap("btn_slf.png");
    player.tap("gift/2/icon.png");
    EXPECT_TRUE(player.waits_for("96900"));
    EXPECT_TRUE(player.waits_until([&] { return store().get_prop_count_by_id(car) == 0; }));
    EXPECT_EQ(store().get_config_value("check_mask_ten_gift"), "1");
    open_card("阿波");
    EXPECT_TRUE(player.sees("魅力:51"));
    EXPECT_FALSE(player.sees("yuan.png"));
}

TEST_F(PlayerCard, AKickNeedsACardAndTheKickedPlayerGetsANewSeat) {
    meet_bob();
    open_card("阿波");
    player.tap("btn_t.png");
    EXPECT_TRUE(player.waits_for("您当前没有踢人卡，是否立即购买？"));
    player.tap("稍后再说");

    sandbox.ledger().add(ann_id, kick_card, 1);
    open_card("阿波");
    player.tap("btn_t.png");
    EXPECT_TRUE(player.waits_for("玩家【阿波】已被踢离房间。"));
    EXPECT_EQ(sandbox.ledger().balance(ann_id, kick_card), 0);

    // The kick has been announced, but Bob sits down again only after the room reports him
    // standing.
    bob->wait_for_status(bob_id, sandbox::Status::standing);
    ASSERT_EQ(bob->sit_down(), "");
    sandbox.ledger().add(bob_id, kick_card, 1);
    // Bob has no screen, so his kick goes out as a packet: his own id first, then that of the
    // player to remove.
    bob->send(sandbox::ask::kick, hall::packet_writer().u32(bob_id).u32(ann_id));
    EXPECT_TRUE(player.waits_for("您被【阿波】请出游戏桌，系统为您安排了新的座位。"));
    player.tap("确定");
    EXPECT_TRUE(player.waits_for("twenty_one/btn_ready.png"));
}

TEST_F(PlayerCard, ReportsOnePlayerOrTwoWhoPlayTogether) {
    const auto reported = [&](int kind) {
        return sandbox.ledger().query_one("select count(*) as n from reports where kind = ?", {kind})->integer("n");
    };
    const auto open_report = [&] {
        open_card("阿波");
        player.tap("gameinfo/btn_report.png");
        EXPECT_TRUE(player.waits_for("btn_ok_1.png"));
        player.tap("btn_name_1.png");
        EXPECT_TRUE(player.waits_for("btn_ok_0.png"));
    };
    meet_bob();
    open_report();
    player.saves_screen("report");
    player.tap("btn_ok_0.png");
    EXPECT_TRUE(player.waits_for("举报已提交，我们会尽快核实"));
    // One submission of the kind chosen at the start writes two rows; after btn_report_0.png it
    // writes a single one, aimed at Bob.
    EXPECT_EQ(reported(3), 2);

    open_report();
    player.tap("btn_report_0.png");
    player.tap("btn_ok_0.png");
    EXPECT_TRUE(player.waits_until([&] { return reported(1) == 1; }));
    EXPECT_EQ(sandbox.ledger().query_one("select target from reports where kind = 1")->integer("target"), bob_id);
}

// Without the connection nothing reaches the room: the player is told, and a praise that was not given can be later.
TEST_F(PlayerCard, WhatCannotBeSentIsToldAndAPraiseNotSentIsNotSpent) {
    meet_bob();
    // Closes the client's own connection and not Bob's, so his nickname is still there to open the
    // card with.
    hall::get_share_game_room()->close_socket();
    open_card("阿波");
    player.tap("btn_praise.png");
    EXPECT_TRUE(player.waits_for("网络异常，点赞未能发出，请重试"));
    close_card();
    open_card("阿波");
    EXPECT_TRUE(player.sees("btn_praise.png"));

    player.tap("gameinfo/btn_report.png");
    player.tap("btn_name_1.png");
    player.tap("btn_ok_0.png");
    EXPECT_TRUE(player.waits_for("网络异常，举报未能发出，请重试"));
}

TEST_F(PlayerCard, AsksForFriendshipWhileThePlayerIsStillThere) {
    meet_bob();
    open_card("阿波");
    player.tap("gameinfo/btn_add.png");
    ASSERT_TRUE(player.waits_for("title_apply.png"));
    player.tap("btn_add.png");
    EXPECT_TRUE(player.waits_until_gone("title_apply.png"));

    bob.reset();
    // The open card still shows the nickname, so one match left means that Bob's seat has lost it.
    // The button on this outdated card then closes it without offering a request.
    ASSERT_TRUE(player.waits_until([&] { return player.find_all("阿波").size() == 1; }));
    player.tap("gameinfo/btn_add.png");
    EXPECT_TRUE(player.waits_until_gone("gameinfo/img_head.png"));
    EXPECT_FALSE(player.sees("title_apply.png"));
}

TEST_F(PlayerCard, AScriptOpensTheCardAndTheReportOnlyForPlayersAtTheTable) {
    meet_bob();
    run_lua("bob = " + std::to_string(bob_id) + R"(
        init_game_user_info_style("any")  init_game_report_style("any")
        show_game_user_info(1, 0, print, 0)  show_game_user_info(1, -7, print, 0)  show_game_report(-7))");
    // The -1 is in force for this one call, and the old value returns before the wait. Bob sits at
    // the table, so it is checking_version alone that keeps his card shut.
    const int checking = std::exchange(store().checking_version, -1);
    run_lua("show_game_user_info(1, bob, print, 0)");
    store().checking_version = checking;
    // An absence can't be waited for, so any window gets time to open before the checks.
    player.waits(0.3);
    EXPECT_FALSE(player.sees("gameinfo/img_head.png"));
    EXPECT_FALSE(player.sees("report/btn_cancel.png"));

    run_lua("show_game_report(bob)");
    EXPECT_TRUE(player.waits_for_start("注：合作作弊"));
    player.tap("report/btn_cancel.png");

    // Without a report button or the friend system, the kick moves to the top.
    open_card("阿波");
    player.waits(0.2);
    const auto top = player.find("gameinfo/btn_add.png")->getPosition();
    close_card();
    // Clears a single bit and leaves the other modules as they are. The 0 passed first below,
    // where the earlier calls pass 1, is what drops the report button.
    store().module_mask &= ~hall::module_bit::friend_system;
    run_lua("show_game_user_info(0, bob, function(...) gift = table.concat({...}, ' ') end, 0)");
    ASSERT_TRUE(player.waits_for("btn_t.png"));
    EXPECT_EQ(player.find("btn_t.png")->getPosition(), top);
    EXPECT_FALSE(player.sees("gameinfo/btn_report.png"));
    EXPECT_FALSE(player.sees("gameinfo/btn_add.png"));
    player.tap("gift/4/icon.png");
    EXPECT_EQ(lua_values("gift"), "4 1");
}

TEST_F(PlayerCard, TheOwnCardLeadsToTheBugleAndToTheShop) {
    meet_bob();
    open_card("小安");
    player.tap("小喇叭");
    player.tap("使用");
    player.waits(0.3);
    EXPECT_TRUE(hall::ui::find_instance<hall::UIBugleSendEx>()->isVisible());
    player.tap("popus_close.png");
    player.waits(0.3);

    // Empties the bag in the client alone; after update_user_data the open card offers a purchase.
    store().prop_counts.clear();
    store().update_user_data();
    player.tap("prop_buy_other.png");
    EXPECT_TRUE(player.waits_for("btn_title_prop_2.png"));
    EXPECT_FALSE(player.sees("gameinfo/img_head.png"));
}

TEST_F(PlayerCard, TheOwnCardUsesProps) {
    for (const int prop : {gold_bag, hall::fund_id::score_reset}) sandbox.ledger().add(ann_id, prop, 1);
    meet_bob();
    open_card("小安");
    EXPECT_FALSE(player.sees("btn_t.png"));
    player.saves_screen("player_card_own");
    player.tap("积分清零卡");
    player.tap("使用");
    EXPECT_TRUE(player.waits_for("您的积分大于零，无需清零"));

    player.tap("金币袋");
    player.tap("使用");
    EXPECT_TRUE(player.waits_for("道具已使用成功"));
    EXPECT_TRUE(player.waits_until_gone("金币袋"));
    EXPECT_TRUE(player.waits_for("110000"));
}

}  // namespace
}  // namespace test
