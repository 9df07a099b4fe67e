// The prop bag and the rights page.
#include "account/profile/ui_user_center.h"
#include "core/store/global_data.h"
#include "support/game_journey.h"
#include "support/web_failures.h"

namespace {

using namespace hall;
using namespace test;

constexpr int gold_bag = 1003, kick_guard = 1006, double_experience = 1017;

class PropBag : public GameJourney {
protected:
    // The name completes the button's image: "prop" taps btn_my_prop_1.png and "right" taps
    // btn_my_right_1.png. It returns after the page's web calls, so callers may look for items at
    // once.
    void opens_tab(const std::string& name) {
        player.tap("scene_room_new/btn_head.png");
        player.tap("btn_my_" + name + "_1.png");
        EXPECT_TRUE(waits_for_web(player));
    }
    void opens_bag() { opens_tab("prop"); }

    // Adds one of each id straight to ann's ledger, without a purchase. The tests call it before
    // enters_lobby, so that the client meets the props on its first load.
    void gives(std::initializer_list<int> props) {
        for (const int id : props) sandbox.ledger().add(ann_id, id, 1);
    }
    // Waits for nothing after the second tap: the outcome may be a hint, a request or a failure,
    // and the caller checks for its own.
    void uses(const std::string& name) {
        player.tap(name);
        player.tap("btn_type_3.png");
    }
    // As the player reads them.
    bool comes_before(const std::string& first, const std::string& second) {
        const auto a = player.find(first)->getWorldBounds().centre(),
                   b = player.find(second)->getWorldBounds().centre();
        // Equal heights mean the same row, read from left to right. Otherwise the greater y comes
        // first, because y grows upwards. Both names must already be on screen.
        return a.y == b.y ? a.x < b.x : a.y > b.y;
    }
    // Counts what reached the service, so 0 shows that the client refused by itself.
    int use_requests() { return sandbox.faults().count(Target::url(url_id::use_prop)); }
};

TEST_F(PropBag, APropIsBoughtAndUsed) {
    gives({kick_guard, double_experience, fund_id::vip_gold});
    ASSERT_TRUE(enters_lobby());
    player.tap("scene_room_new/btn_shop.png");
    player.tap("btn_title_prop_1.png");
    player.tap("金币袋");
    player.tap("btn_type_1.png");
    EXPECT_TRUE(player.waits_for("购买成功"));
    player.tap("popus_close.png");
    EXPECT_TRUE(player.waits_until_gone("购买成功"));

    opens_bag();
    ASSERT_TRUE(player.waits_for("金币袋"));
    EXPECT_TRUE(comes_before("金币袋", "小喇叭"));
    EXPECT_TRUE(comes_before("双倍经验卡", "房卡"));
    player.saves_screen("prop_bag");
    uses("金币袋");
    EXPECT_TRUE(player.waits_for("道具已使用成功"));
    EXPECT_TRUE(player.waits_until_gone("金币袋"));
    // The bag is worth 10,000 gold. The service's ledger and the client's copy are held to the
    // same numbers, so a client that does not take over the new balance fails.
    const auto ledger = sandbox.ledger().user(ann_id);
    EXPECT_EQ(std::pair(ledger.gold, ledger.ingot), std::pair(110'000L, 190L));
    EXPECT_EQ(std::pair(store().get_self_gold(), store().get_self_ingot()), std::pair(110'000L, 190L));
}

TEST_F(PropBag, SomePropsHaveConditions) {
    gives({fund_id::charm_reset, fund_id::score_reset});
    // Zero is the edge of the charm rule: the card is refused at 0 and accepted at -8 further
    // down.
    sandbox.ledger().update(ann_id, [](sandbox::User& user) { user.charm = 0; });
    ASSERT_TRUE(enters_lobby());
    opens_bag();
    for (const auto& [prop, hint] : {std::pair("小喇叭", "该道具只能在游戏房间中使用..."),
                                     {"魅力清零卡", "您的魅力大于零，无需清零"},
                                     {"积分清零卡", "该道具只能在游戏房间中使用..."}}) {
        uses(prop);
        EXPECT_TRUE(player.waits_for(hint));
        // The first and third props give the same hint, so an old one must not be left to pass for
        // a new one.
        EXPECT_TRUE(player.waits_until_gone(hint));
    }
    player.tap("奖券");
    player.tap("btn_type_4.png");
    EXPECT_TRUE(waits_for_web(player));
    EXPECT_EQ(use_requests(), 0);

    // Only the ledger changes here, so the client has to ask again before it knows that the card
    // may be used.
    sandbox.ledger().update(ann_id, [](sandbox::User& user) { user.charm = -8; });
    store().request_user_data();
    EXPECT_TRUE(waits_for_web(player));
    uses("魅力清零卡");
    EXPECT_TRUE(player.waits_until_gone("魅力清零卡"));
    EXPECT_TRUE(waits_for_web(player));
    EXPECT_EQ(store().get_self_charm(), 0);

    store().review_mode = true;
    store().update_user_data();
    EXPECT_FALSE(player.sees("奖券"));
    EXPECT_FALSE(player.sees("房卡"));
}

TEST_F(PropBag, TheScoreResetNamesTheGameInPlay) {
    gives({fund_id::score_reset});
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(takes_seat());
    UIUserCenter::ShowTab(user_tab::props);
    // At a table the client no longer refuses this card. The request goes out with the game's id,
    // the service declines it, and the card stays in the ledger.
    uses("积分清零卡");
    ASSERT_TRUE(player.waits_for("积分不是负数，无需清零(2)"));
    EXPECT_EQ(sandbox.faults().received(Target::url(url_id::use_prop)).back().integer("param"), game_id);
    EXPECT_EQ(sandbox.ledger().balance(ann_id, fund_id::score_reset), 1);
}

TEST_F(PropBag, KeepsAPropWhenTheServiceFails) {
    gives({gold_bag});
    ASSERT_TRUE(enters_lobby());
    opens_bag();
    // Repeats the same taps for each kind of failure, which works only because a failed use leaves
    // the bag in place. The last use, after the loop, turns 100,000 gold into 110,000.
    with_each_web_failure(sandbox, url_id::use_prop, [this](Failure) {
        uses("金币袋");
        EXPECT_TRUE(waits_for_web(player));
        EXPECT_FALSE(player.sees("Loading.png"));
        EXPECT_FALSE(player.sees("道具已使用成功"));
        EXPECT_EQ(store().get_self_gold(), 100'000);
        EXPECT_EQ(sandbox.ledger().balance(ann_id, gold_bag), 1);
    });
    uses("金币袋");
    EXPECT_TRUE(player.waits_for("110000"));
}

TEST_F(PropBag, EmptyPagesLeadToTheShops) {
    ASSERT_TRUE(enters_lobby("bob"));
    opens_bag();
    player.saves_screen("prop_bag_empty");
    player.tap("prop_buy_other.png");
    EXPECT_TRUE(player.waits_for("btn_title_prop_2.png"));
    player.tap("popus_close.png");
    EXPECT_TRUE(player.waits_until_gone("btn_title_prop_2.png"));

    player.tap("btn_my_right_1.png");
    player.saves_screen("rights_empty");
    player.tap("btn_buy_right.png");
    EXPECT_TRUE(player.waits_for("title_vip.png"));
}

TEST_F(PropBag, RightsShowTheirDaysAndTheExpiredComeLast) {
    ASSERT_TRUE(enters_lobby());
    opens_tab("right");
    constexpr int hour = 3600, unknown = 4242;
    const auto now = store().get_server_time();
    // The second number is the seconds left. Days are rounded but never fall below 1 while time
    // remains: 600 seconds and 36 hours (1.5 days) read 1, 37 hours read 2, and 73 hours read 3.
    for (const auto& [id, left] : {std::pair(kick_guard, 0),
                                   {fund_id::vip_silver, 600},
                                   {fund_id::vip_gold, 36 * hour},
                                   {fund_id::vip_platinum, 37 * hour},
                                   {fund_id::vip_diamond, 73 * hour},
                                   {double_experience, 240 * hour},
                                   {fund_id::vip_award_taken(1), hour},
                                   {unknown, hour}}) {
        store().set_status_time_by_id(id, now + left);
    }
    store().update_user_data();
    // Eight were set but six show: the taken award and the unknown id are left out.
    EXPECT_EQ(player.find_all("status_back.png").size(), 6u);
    EXPECT_EQ(player.find_all("剩1天").size(), 2u);
    for (const auto* text : {"剩2天", "剩3天", "剩10天"}) {
        ASSERT_TRUE(player.sees(text));
        EXPECT_TRUE(comes_before(text, "已过期"));
    }
    EXPECT_FALSE(player.sees("btn_buy_right.png"));
    player.saves_screen("rights");

    player.tap("已过期");
    EXPECT_TRUE(player.waits_for("不会被其他玩家踢出牌桌"));
}

}  // namespace
