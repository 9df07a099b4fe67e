// The shop, the VIP shop and the bank, from the lobby on.
#include "core/store/global_data.h"
#include "engine/io/http_client.h"
#include "journey/steps.h"
#include "lobby/entry/command_bus.h"
#include "support/journey.h"
#include "support/web_failures.h"

namespace {

using namespace hall;
using namespace test;

// Shared by the shop and the bank: what the client shows as its money must agree with what the
// server's ledger holds.
class Money : public Journey {
protected:
    // Both the client and the ledger hold these amounts once the web services have answered.
    void expect_money(std::int64_t gold, std::int64_t ingot) {
        // Requests still under way could change either side between the two readings, so they have
        // to finish first.
        EXPECT_TRUE(waits_for_web(player));
        EXPECT_TRUE(player.waits_until_gone("Loading.png"));  // the lobby's poster has the same spinner
        const auto& client = store().user_data;
        const auto ledger = sandbox.ledger().user(ann_id);
        // The client keeps the gold in two fields, and both must equal the one amount in the
        // ledger.
        EXPECT_EQ(std::tuple(client.gold, client.body_gold, client.ingot), std::tuple(gold, gold, ingot));
        EXPECT_EQ(std::tuple(ledger.gold, ledger.ingot), std::tuple(gold, ingot));
    }
};

class Shop : public Money {
protected:
    // Starts from the lobby. The picture ending in _1 is a tab that is not chosen; once chosen it
    // ends in _2.
    void opens_tab(const std::string& name) {
        player.tap("scene_room_new/btn_shop.png");
        player.tap("btn_title_" + name + "_1.png");
    }
    // The provider tells the operator first, and then the application.
    void pays() {
        player.tap("btn_true.png");
        // The notice below needs the order number, which is there only after the order request was
        // answered. Each test here pays at most once, so a number that is not empty belongs to
        // this purchase.
        ASSERT_TRUE(player.waits_until([this] { return !host.last_order.pay_order_no.empty(); }));
        HttpClient::instance().send({.url = sandbox.web_url() + "/host/pay?order=" + host.last_order.pay_order_no});
        // The notice must be answered before the client hears of the success, or the client could
        // ask for its balance before the ledger holds the payment.
        ASSERT_TRUE(waits_for_web(player));
        host.answer_payment("success");
    }
    // The first tap opens the prop's details, the second one buys it.
    void buys_prop(const std::string& name) {
        player.tap(name);
        player.tap("btn_type_1.png");
    }
    // The price doubles as the name of the membership to choose, so it must be on display only
    // once for the tap to be clear.
    void buys_vip(const std::string& price) {
        player.tap(price);
        player.tap("立即开通");
    }
};

TEST_F(Shop, SellsGold) {
    ASSERT_TRUE(enters_lobby());
    player.tap("scene_room_new/btn_shop.png");
    player.saves_screen("shop");
    player.tap("btn_manual.png");
    ASSERT_EQ(host.opened_urls.size(), 1u);
    EXPECT_TRUE(host.opened_urls[0].ends_with("manual_pay?userid=100002"));

    player.tap("12万金币");
    EXPECT_TRUE(player.waits_for("购买：12万金币（12元宝）"));
    pays();
    EXPECT_TRUE(player.waits_for("220000"));
    // From 100,000 gold and 200 ingots: the purchase brings 120,000 gold and 12 ingots on top.
    expect_money(220'000, 212);
}

// A second tap while an order, a prop or a VIP purchase is out pays for nothing.
TEST_F(Shop, APurchaseAskedForTwiceWhileTheServiceIsSlowIsPaidOnce) {
    ASSERT_TRUE(enters_lobby());
    player.tap("scene_room_new/btn_shop.png");
    player.tap("12万金币");
    asks_twice_while_slow(player, sandbox, url_id::payment_order, [this] { player.tap("btn_true.png"); });
    ASSERT_TRUE(player.waits_until([this] { return !host.calls("pay_alipay").empty(); }));
    ASSERT_TRUE(waits_for_web(player));
    EXPECT_EQ(host.calls("pay_alipay").size(), 1u);
    // Cancelling leaves the money as it was, so the sums further down still start from 100,000
    // gold and 200 ingots.
    host.answer_payment("cancel");
    EXPECT_TRUE(player.waits_for("充值失败..."));

    player.tap("btn_title_prop_1.png");
    asks_twice_while_slow(player, sandbox, url_id::prop_exchange, [this] { buys_prop("防踢卡"); });
    // The prop costs 8 ingots, 200 - 8 = 192. Had both requests been served, 184 would be left.
    expect_money(100'000, 192);
    closes_popup(player);

    player.tap("scene_room_new/vip0.png");
    asks_twice_while_slow(player, sandbox, url_id::buy_vip, [this] { buys_vip("60元宝"); });
    // The membership costs 60 ingots and brings 30,000 gold: 192 - 60 = 132. Bought twice, it
    // would leave 72 ingots and 160,000 gold.
    expect_money(130'000, 132);
    EXPECT_EQ(store().get_self_vip(), 1);
}

TEST_F(Shop, OpensOnTheTabThatWasAskedFor) {
    ASSERT_TRUE(enters_lobby());
    player.tap("scene_room_new/img_ingot.png");
    EXPECT_TRUE(player.waits_for("btn_title_ingot_2.png"));
    closes_popup(player);
    // The order matters at the end: open:12 comes last, and the check after the loop relies on the
    // beans tab having been opened last.
    for (const auto& [command, picture] : {std::pair("open:1", "btn_title_gold_2.png"),
                                           {"open:2", "btn_title_prop_2.png"},
                                           {"open:3", "btn_title_ingot_2.png"},
                                           {"open:8", "title_vip.png"},
                                           {"open:12", "btn_title_beans_2.png"}}) {
        post_task_command(command);
        EXPECT_TRUE(player.waits_for(picture));
        closes_popup(player);
    }
    // This button names no tab. It shows the beans again here, whereas in SellsGold, where no tab
    // was opened before, it leads to the gold.
    player.tap("scene_room_new/btn_shop.png");
    EXPECT_TRUE(player.waits_for("shop/img_beans.png"));
    EXPECT_FALSE(player.sees("shop/img_ingot.png"));
    player.saves_screen("beans_shop");
}

TEST_F(Shop, SellsAPropDownToTheLastIngot) {
    // Set before the logon, so that the client loads 5 ingots, exactly the price of the prop.
    sandbox.ledger().update(ann_id, [](sandbox::User& user) { user.ingot = 5; });
    const auto bugles = sandbox.ledger().balance(ann_id, fund_id::small_bugle);
    ASSERT_TRUE(enters_lobby());
    opens_tab("prop");
    player.saves_screen("prop_shop");
    player.tap("小喇叭×5");
    EXPECT_TRUE(player.waits_for("价格：5元宝"));
    player.saves_screen("prop_detail");
    player.tap("btn_type_1.png");
    EXPECT_TRUE(player.waits_for("购买成功"));
    expect_money(100'000, 0);
    EXPECT_EQ(store().get_prop_count_by_id(fund_id::small_bugle), bugles + 5);

    buys_prop("小喇叭×5");
    player.tap("立即充值");
    EXPECT_TRUE(player.waits_for("btn_title_ingot_2.png"));
    // Just the first purchase reached the service: with 0 ingots left the client itself offers a
    // recharge and sends nothing.
    EXPECT_EQ(sandbox.faults().count(Target::url(url_id::prop_exchange)), 1);
}

TEST_F(Shop, RefusesVipForWantOfIngotsThenSellsIt) {
    ASSERT_TRUE(enters_lobby());
    player.tap("scene_room_new/vip0.png");
    player.saves_screen("vip_shop");
    // 200 ingots against a price of 500, so the client refuses by itself; the request count
    // further down confirms that nothing was sent.
    player.tap("500元宝");
    EXPECT_TRUE(player.waits_for("你没有足够的元宝开通此会员，请先充值元宝"));
    player.tap("充值");
    player.tap("550元宝");
    pays();
    // 200 + 550 = 750 ingots, enough for the membership, which then leaves 250.
    EXPECT_TRUE(player.waits_for("750"));
    // Closes the shop, which lay over the VIP shop, so that the membership can be chosen again.
    closes_popup(player);

    buys_vip("500元宝");
    EXPECT_TRUE(player.waits_for("成功开通白金会员"));
    // 750 - 500 = 250 ingots, and the membership adds 300,000 gold to the 100,000.
    expect_money(400'000, 250);
    EXPECT_EQ(store().get_self_vip(), 3);
    EXPECT_EQ(sandbox.ledger().vip_level(ann_id), 3);
    EXPECT_EQ(sandbox.faults().count(Target::url(url_id::buy_vip)), 1);
    player.saves_screen("vip_shop_member");

    // Spent on another device: only the server knows.
    sandbox.ledger().update(ann_id, [](sandbox::User& user) { user.ingot = 0; });
    // The client still counts 250 ingots and lets the request through; the refusal, with its code
    // 2, comes from the server.
    buys_vip("60元宝");
    EXPECT_TRUE(player.waits_for("元宝不足(2)"));
}

TEST_F(Shop, AFailingPropServiceCostsNothing) {
    ASSERT_TRUE(enters_lobby());
    opens_tab("prop");
    // Every kind of failure must leave the money untouched and tell the player. An answer that
    // cannot be parsed and one with wrong types have hints of their own, the others share one.
    with_each_web_failure(sandbox, url_id::prop_exchange, [this](Failure failure) {
        buys_prop("防踢卡");
        const char* hint = failure == Failure::not_json      ? "解析购买数据失败"
                           : failure == Failure::wrong_types ? "(0)"
                                                             : "购买失败,请稍后再试";
        EXPECT_TRUE(player.waits_for(hint));
        expect_money(100'000, 200);
        // Several failures share a hint, so the old one has to vanish first, or the next round
        // would take it for its own.
        EXPECT_TRUE(player.waits_until_gone(hint));
    });
    // After all the failures the same purchase still works and is charged once, 200 - 8 = 192.
    buys_prop("防踢卡");
    expect_money(100'000, 192);
}

TEST_F(Shop, AFailingVipServiceCostsNothing) {
    ASSERT_TRUE(enters_lobby());
    player.tap("scene_room_new/vip0.png");
    with_each_web_failure(sandbox, url_id::buy_vip, [this](Failure) {
        buys_vip("60元宝");
        expect_money(100'000, 200);
        // The level must not rise either: a membership shown without a payment would be as wrong
        // as a lost ingot.
        EXPECT_EQ(store().get_self_vip(), 0);
    });
    buys_vip("60元宝");
    // Charged once after the failed rounds: 200 - 60 = 140 ingots, with 30,000 gold added.
    expect_money(130'000, 140);
}

class Bank : public Money {
protected:
    void opens_bank() {
        player.tap("scene_room_new/btn_bank.png");
        // The bank stays locked until its query is answered, so taps made earlier would do
        // nothing.
        EXPECT_TRUE(waits_for_web(player));
    }
    // Transfers do not touch the ingots, which stay at 200. The bank's balance is compared on both
    // sides too.
    void expect_balances(std::int64_t gold, std::int64_t bank) {
        expect_money(gold, 200);
        EXPECT_EQ(store().user_data.bank_gold, bank);
        EXPECT_EQ(sandbox.ledger().user(ann_id).bank, bank);
    }
    // Serves both to set faults on the transfer service and to count the requests it received.
    const Target transfers = Target::url(url_id::bank_transfer);
};

TEST_F(Bank, MovesGoldBothWays) {
    ASSERT_TRUE(enters_lobby());
    // Changed after the logon: the query sent on opening the bank is what brings the 900,000 to
    // the client.
    sandbox.ledger().update(ann_id, [](sandbox::User& user) { user.bank = 900'000; });
    opens_bank();
    expect_balances(100'000, 900'000);
    player.tap("ui_bank/btn_add.png");
    // Balances are grouped by four digits, so this is 910,000: one step of 10,000 on top of
    // 900,000.
    EXPECT_TRUE(player.sees("91,0000"));
    player.saves_screen("bank");
    player.tap("btn_bank_save.png");
    EXPECT_TRUE(player.waits_for("成功存入10000金币"));
    expect_balances(90'000, 910'000);

    // A tap on the middle of the slider splits the total of 1,000,000 in half, so 410,000 are
    // taken out of the bank.
    player.tap("slider_back.png");
    player.tap("btn_bank_get.png");
    expect_balances(500'000, 500'000);

    player.tap("btn_quick_get.png");
    EXPECT_TRUE(player.sees("btn_quick_2_1.png"));
    player.tap("btn_quick_1.png");
    // 600,000, which is 100,000 more than the even split. It is only a plan: the reset drops it
    // and nothing is sent.
    EXPECT_TRUE(player.sees("60,0000"));
    player.saves_screen("bank_quick");
    player.tap("btn_bank_reset.png");
    player.tap("btn_bank_close.png");
    EXPECT_TRUE(player.waits_until_gone("bank_back.png"));
    // The saving and the taking out; neither the quick choice nor the reset has sent a request.
    EXPECT_EQ(sandbox.faults().count(transfers), 2);
}

TEST_F(Bank, ALateReplyConfirmsOnlyWhatWasSent) {
    ASSERT_TRUE(enters_lobby());
    opens_bank();
    sandbox.faults().add(transfers, Fault::hold());
    player.tap("ui_bank/btn_sub.png");
    player.tap("btn_bank_get.png");
    taps_overlay_away(player);
    // Plans a second step while the first is unanswered, so the plan now stands at 120,000 gold in
    // hand. Confirming it must be refused, not queued.
    player.tap("ui_bank/btn_sub.png");
    player.tap("btn_bank_get.png");
    EXPECT_TRUE(player.waits_for("上一笔操作正在处理中，请稍候..."));
    sandbox.faults().clear();
    // Only the first 10,000 have moved, from 100,000 and 50,000.
    expect_balances(110'000, 40'000);
    // The plan that the player changed meanwhile is still there to be confirmed.
    EXPECT_TRUE(player.sees("12,0000"));
    EXPECT_EQ(sandbox.faults().count(transfers), 1);
    taps_overlay_away(player);
    // The plan is a target and not a sum to add: from 110,000 to the planned 120,000 just 10,000
    // more are taken out.
    player.tap("btn_bank_get.png");
    expect_balances(120'000, 30'000);
}

TEST_F(Bank, ALateReplyKeepsGoldThatArrivedMeanwhile) {
    ASSERT_TRUE(enters_lobby());
    opens_bank();
    sandbox.faults().add(transfers, Fault::hold());
    player.tap("ui_bank/btn_add.png");
    player.tap("btn_bank_save.png");
    sandbox.ledger().add(ann_id, fund_id::gold, 60'000);
    store().request_user_data();
    // 100,000 + 60,000: a held transfer has not reached the ledger yet, so its 10,000 are still
    // included.
    ASSERT_TRUE(player.waits_until([] { return store().get_self_gold() == 160'000; }));

    sandbox.faults().clear();
    // 160,000 - 10,000 = 150,000. Working from the balance before the transfer, 100,000, would
    // lose the 60,000.
    expect_balances(150'000, 60'000);
    EXPECT_TRUE(player.sees("15,0000"));
}

// The reload that came meanwhile may or may not hold the transfer, so nothing is added to it: the server says.
TEST_F(Bank, GoldThatArrivedDuringATransferIsAskedForWhenTheNextQueryFails) {
    ASSERT_TRUE(enters_lobby());
    opens_bank();
    sandbox.faults().add(transfers, Fault::hold());
    player.tap("ui_bank/btn_add.png");
    player.tap("btn_bank_save.png");
    sandbox.ledger().add(ann_id, fund_id::gold, 60'000);
    store().request_user_data();
    ASSERT_TRUE(player.waits_until([] { return store().get_self_gold() == 160'000; }));

    const auto queries = Target::url(url_id::bank_ranking);
    // Set before the transfer is released, so that the query following it is certain to fail.
    sandbox.faults().add(queries, Fault::reply(500));
    sandbox.faults().clear(transfers);
    // The first query came from opening the bank, the second follows the transfer.
    ASSERT_TRUE(player.waits_until([&] { return sandbox.faults().count(queries) == 2; }));
    ASSERT_TRUE(waits_for_web(player));
    expect_money(150'000, 200);
    EXPECT_TRUE(player.sees("150000"));
    // Both balances go back to the querying text, since the bank has no figures it can vouch for.
    EXPECT_EQ(player.find_all("正在查询...").size(), 2u);
}

// The server has saved the gold, and a reading of the balances that holds it comes before the transfer's answer: the
// transfer counts once, even when the bank cannot be asked again afterwards.
TEST_F(Bank, ATransferOvertakenByAReadingThatHoldsItCountsOnce) {
    ASSERT_TRUE(enters_lobby());
    opens_bank();
    const auto queries = Target::url(url_id::bank_ranking);
    // Unlike a held request, this one is carried out at once and only its answer waits: the ledger
    // reaches 90,000 before the fault is cleared.
    const auto answer_held = Fault::late(60'000, 60'000, 1);
    sandbox.faults().add(transfers, answer_held);
    player.tap("ui_bank/btn_add.png");
    player.tap("btn_bank_save.png");
    ASSERT_TRUE(player.waits_until([this] { return sandbox.ledger().user(ann_id).gold == 90'000; }));
    store().request_user_data();
    ASSERT_TRUE(player.waits_until([] { return store().get_self_gold() == 90'000; }));
    // Fails one query only, the one after the transfer, so that the bank can be opened normally
    // further down.
    sandbox.faults().add(queries, Fault::reply(500), 1);
    sandbox.faults().clear(transfers);
    EXPECT_TRUE(player.waits_for("成功存入10000金币"));
    ASSERT_TRUE(waits_for_web(player));
    // Subtracting the 10,000 again from the reading that already holds them would give 80,000.
    expect_money(90'000, 200);
    closes_popup(player);
    opens_bank();

    // The bank reopened meanwhile.
    sandbox.faults().add(transfers, answer_held);
    player.tap("ui_bank/btn_add.png");
    player.tap("btn_bank_save.png");
    taps_overlay_away(player);
    closes_popup(player);
    player.tap("scene_room_new/btn_bank.png");
    // The reopened bank is told 90,000 - 10,000 = 80,000 while the answer to that same transfer is
    // still out.
    EXPECT_TRUE(player.waits_for("8,0000"));
    sandbox.faults().add(queries, Fault::reply(500), 1);
    sandbox.faults().clear(transfers);
    EXPECT_TRUE(player.waits_for("成功存入10000金币"));
    ASSERT_TRUE(waits_for_web(player));
    expect_money(80'000, 200);
    // No saving is on offer, so the late answer has not left a plan behind.
    EXPECT_FALSE(player.sees("btn_bank_save.png"));
}

// The reopened bank is told the balances from before a take-out that the server makes only afterwards: once the
// take-out is confirmed, the popup shows what the server holds and plans no saving back.
TEST_F(Bank, AQueryAnsweredBeforeATransferGivesWayToTheServersFigures) {
    ASSERT_TRUE(enters_lobby());
    opens_bank();
    sandbox.faults().add(transfers, Fault::hold());
    player.tap("ui_bank/btn_sub.png");
    player.tap("btn_bank_get.png");
    taps_overlay_away(player);
    closes_popup(player);
    player.tap("scene_room_new/btn_bank.png");
    // Still 100,000 in hand and 50,000 in the bank, as the held take-out has not been made.
    EXPECT_TRUE(player.waits_for("10,0000"));
    EXPECT_TRUE(player.sees("5,0000"));
    sandbox.faults().clear();
    EXPECT_TRUE(player.waits_for("成功取出10000金币"));
    ASSERT_TRUE(waits_for_web(player));
    expect_balances(110'000, 40'000);
    EXPECT_TRUE(player.sees("11,0000"));
    EXPECT_TRUE(player.sees("btn_bank_close.png"));
    EXPECT_FALSE(player.sees("btn_bank_save.png"));
}

TEST_F(Bank, ATransferRepeatedAfterALostAnswerShowsWhatTheServerHolds) {
    ASSERT_TRUE(enters_lobby());
    opens_bank();
    sandbox.faults().add(transfers, Fault::drop(), 1);
    player.tap("ui_bank/btn_add.png");
    player.tap("btn_bank_save.png");
    ASSERT_TRUE(waits_for_web(player));
    // Books the transfer by hand, as if the server had made it and only the answer was lost. The
    // client still believes in 100,000 and 50,000.
    sandbox.ledger().update(ann_id, [](sandbox::User& user) { user.gold -= 10'000, user.bank += 10'000; });

    player.tap("btn_bank_save.png");
    // The repeat moves another 10,000, from 90,000 and 60,000. Reckoning from its own figures the
    // client would show 90,000 and 60,000, so it has to take the server's.
    expect_balances(80'000, 70'000);
}

TEST_F(Bank, StaysLockedWhileTheQueryFails) {
    ASSERT_TRUE(enters_lobby());
    const auto attempt = [this](Failure) {
        opens_bank();
        for (const auto* control : {"btn_quick_get.png", "ui_bank/btn_add.png", "slider_back.png"}) {
            // Tapped by position, as the controls are there but must not react while the balances
            // are unknown.
            player.tap_at(player.find(control)->getWorldBounds().centre());
        }
        EXPECT_EQ(player.find_all("正在查询...").size(), 2u);
        EXPECT_FALSE(player.sees("img_quick_bg.png"));
        expect_money(100'000, 200);
        closes_popup(player);
    };
    // The extra body is valid JSON with a good result code, but its balances are a text and an
    // empty list: it must count as a failure too.
    with_each_web_failure(sandbox, url_id::bank_ranking, attempt,
                          R"({"rescode": 1, "resdata": {"bodygold": "7", "gold": []}})");

    sandbox.faults().add(
        Target::url(url_id::bank_ranking),
        Fault::reply(200, R"({"rescode": 1, "resdata": {"bodygold": 100000, "gold": 50000, "limit": 500}})"));
    opens_bank();
    EXPECT_TRUE(player.sees("以500为单位"));
    player.tap("ui_bank/btn_add.png");
    player.tap("btn_bank_save.png");
    // The step follows the limit in the answer: 500 instead of 10,000 moves from hand to bank.
    expect_balances(99'500, 50'500);
}

TEST_F(Bank, AFailedTransferCanBeTriedAgain) {
    ASSERT_TRUE(enters_lobby());
    opens_bank();
    // Planned once, before the loop: each failed round must keep the plan, or the next save would
    // have nothing to send.
    player.tap("ui_bank/btn_add.png");
    with_each_web_failure(sandbox, url_id::bank_transfer, [this](Failure) {
        player.tap("btn_bank_save.png");
        expect_balances(100'000, 50'000);
    });
    player.tap("btn_bank_save.png");
    // One step has been saved in all, however many attempts came before it.
    expect_balances(90'000, 60'000);
}

}  // namespace
