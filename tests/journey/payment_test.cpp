/*
 * Takes purchases and share awards through the client, with a sandbox for the web services and the
 * ledger and a fake host for the paying and sharing apps. A purchase has three stages: the order
 * service makes an order, the client hands it to the host, and pays() reports it paid to the
 * operator and then to the client. The tests delay, fail or overlap these stages, and both_hold()
 * then compares the client's money with the ledger's.
 */
#include <gmock/gmock.h>

#include "core/store/global_data.h"
#include "engine/base/notification_center.h"
#include "engine/io/http_client.h"
#include "journey/steps.h"
#include "shop/pay/ui_pay.h"
#include "support/journey.h"
#include "support/web_failures.h"

namespace test {
namespace {

using namespace hall;
using sandbox::User;
using testing::ElementsAre, testing::IsEmpty;

// A game that is nothing but its ways to more money.
constexpr auto begging_game = R"(
    function init(layout)
        local entries = {{"short", show_simple_shop}, {"gift", show_gift_shop},
                         {"pay 30", function() open_uipay(30, 1) end},
                         {"step", function() show_hinting("step " .. get_pay_callback_type()) end}}
        for index, entry in ipairs(entries) do
            local button = UIButtonExSmall:create()
            button:loadTextures("common_new/btn/btn_green_noimage.png")
            button:setTitleText(entry[1])
            button:setPosition(Point(index * 220, 50))
            button:setTouchListener(function(_, event) if event == TouchEvent.ended then entry[2]() end end)
            layout:addChild(button)
        end
    end
    for _, event in ipairs({"user_enter", "user_leave", "user_data", "user_status", "scene_message"}) do
        _G["on_game_" .. event] = function() end
    end
    function destroy() end
)";

class Payment : public Journey {
protected:
    // Offers the script above as game 101, whose logo opens_room_list() taps. Its buttons stand at
    // x = 220, 440, 660 and 880 and are tapped by their titles.
    Payment() { sandbox.packages().put(101, "main.lua", begging_game); }

    User ann() { return sandbox.ledger().user(ann_id); }
    // Changes the ledger and not the client's copy, so the tests call it before they enter the
    // lobby. Clearing bank and pay_count keeps savings and earlier payments out of the result.
    void with_money(std::int64_t gold) {
        sandbox.ledger().update(ann_id, [gold](User& user) { user.gold = gold, user.bank = user.pay_count = 0; });
    }

    void opens_room_list() {
        ASSERT_TRUE(enters_lobby());
        player.tap("logo_101.png");
    }
    // Needs a player with too little gold for the room: the tap then brings up an offer to buy
    // instead of the game.
    void runs_short_at(const std::string& site) {
        player.tap(site);
        player.tap("btn_top_up.png");
    }
    void enters_game(const std::string& site = "新手入门场") {
        player.tap(site);
        player.tap("立即下载");
        ASSERT_TRUE(reaches_scene(scene_id::game));
    }
    void closes_by_tapping_beside(const std::string& frame) {
        player.waits(0.2);
        player.tap_at({5, 200});
        ASSERT_TRUE(player.waits_until_gone(frame));
    }

    // Calls pile up in the host, so an earlier call of the same method satisfies this at once. A
    // test that uses a method twice has to forget the calls in between.
    testing::AssertionResult host_is_asked(const std::string& method) {
        return player.waits_until([&] { return !host.calls(method).empty(); });
    }
    // As a provider does: the operator is told first, and then the application.
    void pays() {
        // The number comes from the last order handed to the host, so host_is_asked() has to
        // succeed before this runs.
        HttpClient::instance().send({.url = sandbox.web_url() + "/host/pay?order=" + host.last_order.pay_order_no});
        ASSERT_TRUE(waits_for_web(player));
        host.answer_payment("success");
    }
    testing::AssertionResult both_hold(std::int64_t gold) {
        const auto& own = store().user_data;
        // The result of the wait is not needed: if it runs out, the comparison below fails and
        // names both sums. own is a reference, so each poll reads the current gold.
        player.waits_until([&] { return own.gold == gold && HttpClient::instance().pendingCount() == 0; });
        const auto user = ann();
        if (own.gold == gold && user.gold == gold && own.ingot == user.ingot && own.beans == user.beans) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << "the client has " << own.gold << " gold, the ledger " << user.gold;
    }
};

TEST_F(Payment, GoldIsBoughtThroughEachChannel) {
    with_money(0);
    opens_room_list();
    store().channel_id = 22;
    player.tap("王者对决场");
    EXPECT_TRUE(player.waits_for("加赠10万金币"));
    player.saves_screen("quick_buy");

    // Each row adds its mask to Alipay, so the popup has two channels to choose from, even in the
    // first row, which picks Alipay itself. Alipay gives 5 percent more gold: 780000 + 39000 =
    // 819000.
    const struct {
        std::uint32_t mask;
        const char *icon, *method;
        int pay_type, gold;
    } channels[] = {{pay_bit::wechat, "btn_ali.png", "pay_alipay", 3002, 819000},
                    {pay_bit::wechat, "btn_weixin.png", "pay_weixinpay", 3011, 780000},
                    {pay_bit::heepay, "btn_heepay.png", "channel_pay", 3017, 780000},
                    {pay_bit::channel, "btn_tencent.png", "channel_pay", 3020, 780000}};
    std::int64_t gold = 0;
    for (const auto& channel : channels) {
        SCOPED_TRACE(channel.icon);
        store().pay_mask = pay_bit::alipay | channel.mask;
        // The last two rows share channel_pay, so without this the third row's call would pass for
        // the fourth's.
        host.forget_calls();
        player.tap("btn_top_up.png");
        player.tap(channel.icon);
        if (gold == 0) player.saves_screen("pay");
        player.tap("btn_true.png");

        ASSERT_TRUE(host_is_asked(channel.method));
        EXPECT_THAT(host.last_call(channel.method),
                    ElementsAre(testing::_, "gold_68", "78万金币", "68", std::to_string(ann_id), "0"));
        EXPECT_EQ(sandbox.faults().received(Target::url(url_id::payment_order)).back().integer("paytype"),
                  channel.pay_type);
        EXPECT_FALSE(player.sees("pay_gui.png"));
        pays();
        EXPECT_TRUE(player.waits_for("充值成功..."));
        // The sum runs on over the rows: 819000, 1599000, 2379000, 3159000.
        EXPECT_TRUE(both_hold(gold += channel.gold));
    }
}

TEST_F(Payment, ACancelledPaymentIsReportedAndAStrayAnswerPaysForNothing) {
    with_money(0);
    sandbox.configure([](Configuration& config) { config.pay_mask = pay_bit::wechat; });
    opens_room_list();
    // This answer comes before any order. If it were kept, it would settle the next one; the step
    // still being ordering half a second after the host was asked shows that it was not.
    host_answers::post_payment(payment_channel::weixinpay, "success");
    runs_short_at("新手入门场");  // a lone channel buys at once
    ASSERT_TRUE(host_is_asked("pay_weixinpay"));
    player.waits(0.5);
    EXPECT_EQ(UIPay::m_sint_pay_step, pay_step::ordering);

    // The capital letter matters: only "success" in lower case is taken as paid in these tests,
    // and this answer counts as a failure, which is also reported to the server.
    host.answer_payment("Success");
    EXPECT_TRUE(player.waits_for("充值失败..."));
    EXPECT_EQ(UIPay::m_sint_pay_step, pay_step::failed);
    EXPECT_TRUE(player.waits_until([this] {
        const auto reports = sandbox.faults().received({8000, 5});
        return !reports.empty() && reports.back().packet.payload.starts_with("\x80");
    }));
    // The same text is awaited again below, and the old hint would satisfy that wait.
    ASSERT_TRUE(player.waits_until_gone("充值失败..."));

    host.lack("pay_weixinpay");
    player.tap("btn_top_up.png");
    EXPECT_TRUE(player.waits_for("充值失败..."));
    EXPECT_FALSE(player.sees("Loading.png"));
    EXPECT_TRUE(both_hold(0));
}

TEST_F(Payment, ALateOrderKeepsItsOwnProductAndChannel) {
    with_money(0);
    opens_room_list();
    // Holds the reply until clear() lets it through. By then another room's offer and another
    // channel are on screen, yet the host has to be asked for the first choice: Alipay, gold_6 at
    // a price of 6, worth 60000 gold.
    sandbox.faults().add(Target::url(url_id::payment_order), Fault::hold());
    runs_short_at("新手入门场");
    player.tap("btn_true.png");
    taps_overlay_away(player);
    closes_by_tapping_beside("pay_gui.png");
    closes_by_tapping_beside("gui_gold_buy.png");
    runs_short_at("王者对决场");
    player.tap("btn_weixin.png");

    sandbox.faults().clear();
    ASSERT_TRUE(host_is_asked("pay_alipay"));
    EXPECT_EQ(host.last_order.pay_product_id, "gold_6");
    EXPECT_EQ(host.last_order.pay_price, 6);
    pays();
    EXPECT_TRUE(both_hold(60000));
}

// The host may keep the player in its own screens for long, but the overlay does not wait for ever; a payment that
// ends after it still shows up.
TEST_F(Payment, AHostThatNeverAnswersLeavesNoOverlayAndItsLateSuccessCounts) {
    with_money(0);
    opens_room_list();
    runs_short_at("新手入门场");
    player.tap("btn_true.png");
    ASSERT_TRUE(host_is_asked("pay_alipay"));
    EXPECT_TRUE(player.sees("common_new/loading/Loading.png"));
    // Outlasts the client's own wait for the host. That ends the overlay but not the order, so the
    // success that follows is still credited.
    player.waits(120);
    EXPECT_TRUE(player.waits_for("充值结果确认中，请稍后查看"));
    EXPECT_FALSE(player.sees("common_new/loading/Loading.png"));

    pays();
    EXPECT_TRUE(player.waits_for("充值成功..."));
    EXPECT_TRUE(both_hold(60000));
}

TEST_F(Payment, APaymentThatTheNextOrderOvertakesStillShowsUp) {
    with_money(0);
    opens_room_list();
    runs_short_at("新手入门场");
    player.tap("btn_true.png");
    ASSERT_TRUE(host_is_asked("pay_alipay"));

    // A second order's reply can come in the very frame in which the player returns from paying.
    pays();
    // Called directly after pays(), with no wait between, so the client has had no chance to show
    // the first result. If this order set the step back, that success would be lost.
    shared<class_alipay_payment>().buy_product({"second"});
    EXPECT_EQ(UIPay::m_sint_pay_step, pay_step::paid);
    EXPECT_TRUE(player.waits_for("充值成功..."));
    EXPECT_TRUE(both_hold(60000));
}

TEST_F(Payment, AnOrderFromTheLastSceneLeavesThisScenesPaymentItsAnswer) {
    with_money(5000);
    ASSERT_TRUE(enters_lobby());
    // The count of 1 holds the first order only; the one made in the game goes through.
    sandbox.faults().add(Target::url(url_id::payment_order), Fault::hold(), 1);
    player.tap("scene_room_new/btn_shop.png");
    player.tap("￥6元");
    player.tap("btn_true.png");
    taps_overlay_away(player);
    closes_by_tapping_beside("pay_gui.png");
    player.tap("popus_close.png");
    player.tap("logo_101.png");
    enters_game();
    // The first order may still be made: another waits for its answer, or for the end of the wait.
    player.tap("pay 30");
    player.tap("btn_true.png");
    EXPECT_TRUE(player.waits_for("上一笔操作正在处理中，请稍候..."));
    // As long as the held order may still come, the button only brings up the hint. After this
    // wait the order is given up, and the same button works.
    player.waits(15);
    player.tap("btn_true.png");
    ASSERT_TRUE(host_is_asked("pay_alipay"));

    // The player was told that the first order went unanswered, so it is never paid for.
    sandbox.faults().clear();
    ASSERT_TRUE(waits_for_web(player));
    EXPECT_EQ(host.calls("pay_alipay").size(), 1u);
    host.answer_payment("cancel");
    EXPECT_TRUE(player.waits_for("充值失败..."));
    EXPECT_FALSE(player.sees("Loading.png"));
}

TEST_F(Payment, AFailingOrderServiceHandsNothingOverAndLeavesThePopupUsable) {
    with_money(0);
    opens_room_list();
    runs_short_at("新手入门场");
    const auto attempt = [this](Failure = {}) {
        player.tap("btn_true.png");
        ASSERT_TRUE(waits_for_web(player));
        EXPECT_FALSE(player.sees("Loading.png"));
    };
    // The last argument is a reply with a bare number for resdata, and the first fault below
    // leaves resdata out. Neither may lead to a call to the host.
    with_each_web_failure(sandbox, url_id::payment_order, attempt, R"({"rescode": 1, "resdata": 5})");
    for (const auto& fault : {Fault::reply(200, R"({"rescode": 1})"), Fault::refuse(0, "x")}) {
        sandbox.faults().add(Target::url(url_id::payment_order), fault, 1);
        attempt();
    }
    // A refusal shows its message with the code in brackets, so refuse(0, "x") reads "x(0)".
    EXPECT_TRUE(player.waits_for("x(0)"));
    EXPECT_THAT(host.calls("pay_alipay"), IsEmpty());
    EXPECT_TRUE(both_hold(0));

    // The faults are used up, so the same popup now gets an order through without being reopened.
    player.tap("btn_true.png");
    EXPECT_TRUE(host_is_asked("pay_alipay"));
}

class FirstCharge : public Payment {
protected:
    void opens_offer() {
        with_money(5000);
        ASSERT_TRUE(enters_lobby());
        // The animated gift lies under a blank button, as does the friend bubble further down.
        auto blanks = player.find_all("common_new/kong.png");
        // The buttons share one picture, so place and size have to tell them apart: those below y
        // = 500 drop out, and the first one left that measures 80 by 80 is the gift.
        std::erase_if(blanks, [](Node* blank) { return blank->getWorldBounds().y < 500; });
        const auto gift = std::ranges::find(blanks, Size{80, 80}, &Node::getSize);
        ASSERT_NE(gift, blanks.end());
        player.tap(*gift);
        ASSERT_TRUE(player.waits_for("first_pay.png"));
    }
    void orders() {
        player.tap("ui_firstshop/btn_buy.png");
        player.tap("btn_true.png");
    }
};

TEST_F(FirstCharge, IsSoldOnce) {
    // A failed ASSERT returns from the helper only, so without this wrapper the test would go on
    // tapping with no offer open.
    ASSERT_NO_FATAL_FAILURE(opens_offer());
    player.saves_screen("first_charge");
    orders();
    ASSERT_TRUE(host_is_asked("pay_alipay"));
    pays();
    // The 5000 from opens_offer() plus 120000 from the pack.
    EXPECT_TRUE(both_hold(125000));
    orders();
    EXPECT_TRUE(player.waits_for("首充礼包只能购买一次(2)"));
}

TEST_F(FirstCharge, PaidAfterItsSceneHasGoneStillShowsUp) {
    ASSERT_NO_FATAL_FAILURE(opens_offer());
    orders();
    ASSERT_TRUE(host_is_asked("pay_alipay"));
    taps_overlay_away(player);
    player.tap("popus_close.png");
    player.tap("logo_101.png");
    enters_game();

    pays();
    EXPECT_TRUE(both_hold(125000));
    // The gold arrives in the new scene, but the payment was opened in the old one, so the game
    // reads -1 and not the 2 that it gets after a payment of its own.
    player.tap("step");
    EXPECT_TRUE(player.waits_for("step -1"));
}

TEST_F(Payment, AGameOpensTheRoomsPackAndFollowsThePayment) {
    opens_room_list();
    enters_game("新手进阶场");
    player.tap("gift");
    EXPECT_TRUE(player.waits_for("title_3.png"));
    EXPECT_TRUE(player.sees("12万金币礼包"));
    closes_by_tapping_beside("gui_gold_buy.png");

    player.tap("pay 30");
    EXPECT_TRUE(player.waits_for("购买：33万金币（30元宝）"));
    player.tap("btn_true.png");
    ASSERT_TRUE(host_is_asked("pay_alipay"));
    pays();
    player.tap("step");
    EXPECT_TRUE(player.waits_for("step 2"));
}

class Relief : public Payment {
protected:
    // With 1500 gold against a limit of 4500, the player counts as poor and is offered a share
    // instead of a purchase.
    Relief() {
        with_money(1500);
        sandbox.configure([](Configuration& config) { config.hall["relief_gold"] = 4500; });
    }

    // An answer of 0 is a finished share, and -2 serves as a failed one. The wait for the web lets
    // the award request end, so callers can check counts and money at once.
    void shares(int answer = 0) {
        player.tap("short");
        player.tap("ui_simple_shop/btn_share.png");
        host.answer(answer_kind::wechat_share, answer);
        ASSERT_TRUE(player.waits_until_gone("ui_simple_shop/btn_share.png"));
        ASSERT_TRUE(waits_for_web(player));
    }
};

TEST_F(Relief, AShareEarnsItsSignedAwardWhileThePlayerIsPoor) {
    opens_room_list();
    enters_game();
    player.tap("short");
    EXPECT_TRUE(player.waits_for("分享即可免费领取金币，今日还剩3次"));
    player.saves_screen("relief");
    closes_by_tapping_beside("gui_gold_share.png");

    shares(-2);
    EXPECT_TRUE(player.waits_for("分享未成功(-2)"));
    EXPECT_EQ(sandbox.faults().count(Target::url(url_id::share_award)), 0);
    shares();
    EXPECT_TRUE(player.waits_for("分享成功，获得3000金币"));
    // 1500 + 3000 = 4500, which is no longer below relief_gold, so the next tap on "short" offers
    // a purchase although two shares are left.
    EXPECT_TRUE(both_hold(4500));
    EXPECT_EQ(store().user_data.share_gold_count, 2);

    player.tap("short");
    EXPECT_TRUE(player.waits_for("btn_top_up.png"));
    EXPECT_FALSE(player.sees("ui_simple_shop/btn_share.png"));
}

TEST_F(Relief, ARedPacketRoomGivesBeansInstead) {
    // A limit far above the player's beans keeps the share on offer after the award of 50.
    sandbox.configure([](Configuration& config) { config.hall["relief_beans"] = 1000000; });
    opens_room_list();
    const auto beans = ann().beans;
    NotificationCenter::instance().post(notification::do_task, "enter_redpacket:1011024");
    player.tap("立即下载");
    ASSERT_TRUE(reaches_scene(scene_id::game));

    shares();
    EXPECT_TRUE(both_hold(1500));
    EXPECT_EQ(ann().beans, beans + 50);
    player.tap("short");
    EXPECT_TRUE(player.waits_for("分享即可免费领取金豆，今日还剩2次"));
    player.tap("ui_simple_shop/btn_shop.png");
    EXPECT_TRUE(player.waits_for("item_beans_1.png"));
}

TEST_F(Relief, AFailingAwardServiceChangesNothing) {
    opens_room_list();
    enters_game();
    const auto attempt = [this](Failure) { shares(); };
    with_each_web_failure(sandbox, url_id::share_award, attempt, R"({"Result_code": 1, "Result_data": "2"})");
    EXPECT_EQ(host.message_box, "解析奖励领取回发生错误...");
    EXPECT_EQ(store().user_data.share_gold_count, 3);
    EXPECT_TRUE(both_hold(1500));

    // The type in the reply, not the room, picks the counter: here the 1 in Result_data goes to
    // the beans, and the gold count stays at 3.
    const auto beans_granted = R"({"Result_code": 1, "Result_data": 1, "Result_type": 316})";
    sandbox.faults().add(Target::url(url_id::share_award), Fault::reply(200, beans_granted));
    shares();
    EXPECT_EQ(store().user_data.share_beans_count, 1);
    EXPECT_EQ(store().user_data.share_gold_count, 3);
}

}  // namespace
}  // namespace test
