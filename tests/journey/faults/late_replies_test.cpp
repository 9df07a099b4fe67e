// Every server answers late and out of order while the player enters a room, chats with a friend, shops, banks and
// exchanges, tapping again while answers are out. At the end the store, the headers and the ledger agree, and each
// purchase was paid once.
#include "core/store/global_data.h"
#include "engine/io/http_client.h"
#include "game/room/room_protocol.h"
#include "journey/steps.h"
#include "sandbox/ledger/friends.h"
#include "support/fault_run.h"
#include "support/game_journey.h"
#include "support/web_failures.h"

namespace test {
namespace {

using namespace hall;

constexpr auto spinner = "common_new/loading/Loading.png";
constexpr int push = 8000, chat = 211;
const Target room_logon{hall::room_main::logon, hall::room_logon::request};

class LateReplies : public GameJourney {
protected:
    // At once, without waiting for it to be at rest or uncovered: a tap that the overlay swallows is a tap all the
    // same.
    void taps_if_shown(const std::string& what) {
        if (auto* node = player.find(what)) player.tap_at(node->getWorldBounds().centre());
    }
    // When the answer has not come by the time the overlay gives way, the player taps it away and asks again.
    void asks_again_while_out(const std::function<void()>& asks) {
        asks();
        player.waits(5.1);
        if (!player.sees(spinner)) return;
        player.tap_at({5, 5});
        asks();
    }
    void closes_popups() {
        for (int popup = 0; popup < 6 && player.find("common_new/popus_close.png"); ++popup) {
            taps_if_shown("common_new/popus_close.png");
            player.waits(0.4);
        }
    }
    int asked(int id) { return sandbox.faults().count(Target::url(id)); }

    void says(const std::string& text) {
        player.type("请输入需要发送的内容", text);
        player.tap("btn_send.png");
    }
};

TEST_F(LateReplies, LeaveTheStoreTheHeadersAndTheLedgerAgreeing) {
    FaultRun run;
    ASSERT_TRUE(enters_lobby());
    // The game is downloaded before, since a hundred late files would take the player minutes.
    ASSERT_TRUE(takes_seat());
    player.presses_back();
    ASSERT_TRUE(player.waits_for("scene_room_new/btn_shop.png"));
    // While no web call is out, the hall's clock runs several times faster than the real one, and a packet answer's
    // wait counts so much more against the hall's deadline: the longest stays well within it.
    sandbox.faults().add(Target::all(), Fault::late(50, 3000, run.seed()));

    // A room, entered once however often the player taps while the entry is out, and a hand played there. The logon's
    // answer waits until the player has tapped again.
    ASSERT_TRUE(player.waits_for("room_list_button0.png"));
    const int logons = sandbox.faults().count(room_logon);
    const auto room = player.find("room_list_button0.png")->getWorldBounds().centre();
    sandbox.faults().add(room_logon, Fault::hold());
    player.tap("room_list_button0.png");
    ASSERT_TRUE(player.waits_until([&] { return sandbox.faults().count(room_logon) == logons + 1; }));
    EXPECT_TRUE(player.waits_for("正在进入房间..."));
    player.tap_at(room);
    player.waits(1);
    sandbox.faults().clear(room_logon);
    ASSERT_TRUE(player.waits_for("twenty_one/btn_ready.png"));
    EXPECT_EQ(sandbox.faults().count(room_logon), logons + 1);
    ASSERT_TRUE(starts_hand());
    ASSERT_TRUE(finishes_hand());
    player.presses_back();
    ASSERT_TRUE(player.waits_for("scene_room_new/btn_shop.png"));
    const auto after_hand = sandbox.ledger().user(ann_id);

    // Two lines to a friend, and a third that is refused, since they are friends no longer by then.
    constexpr auto bubble = "btn_friend.png", lit_bubble = "dh_dt_xiaodonghua.ExportJson";
    ASSERT_TRUE(player.waits_until([&] { return player.find(bubble) || player.find(lit_bubble); }));
    player.tap(player.find(bubble) ? bubble : lit_bubble);
    player.tap("小雨");
    const int friend_id = store().friend_cache[0].userid;
    says("今晚来一局吗？");
    says("八点见");
    ASSERT_TRUE(player.waits_until([&] { return sandbox.faults().count({push, chat}) == 2; }));
    sandbox::Friends friends(sandbox.ledger());
    std::vector<std::string> delivered;
    for (const auto& line : friends.lines(friend_id)) delivered.push_back(line.text);
    friends.part(ann_id, friend_id);
    says("还在吗");
    EXPECT_TRUE(player.waits_for("对方不是你的好友"));
    EXPECT_TRUE(player.waits_for("八点见"));
    EXPECT_EQ(std::ranges::count(delivered, "今晚来一局吗？"), 1);
    EXPECT_EQ(std::ranges::count(delivered, "八点见"), 1);
    EXPECT_EQ(made_count("今晚来一局吗？"), 1u);
    EXPECT_EQ(made_count("八点见"), 1u);
    EXPECT_EQ(made_count("还在吗"), 1u) << "back in the field, alone";
    player.tap_at({730, 320});
    ASSERT_TRUE(player.waits_until_gone("btn_send.png"));

    // Gold for money: one order, one payment.
    player.tap("scene_room_new/btn_shop.png");
    player.tap("12万金币");
    asks_again_while_out([this] { taps_if_shown("btn_true.png"); });
    ASSERT_TRUE(player.waits_until([this] { return !host.calls("pay_alipay").empty(); }));
    HttpClient::instance().send({.url = sandbox.web_url() + "/host/pay?order=" + host.last_order.pay_order_no});
    ASSERT_TRUE(waits_for_web(player));
    host.answer_payment("success");
    ASSERT_TRUE(waits_for_web(player));
    EXPECT_EQ(host.calls("pay_alipay").size(), 1u);
    EXPECT_EQ(asked(url_id::payment_order), 1);

    // A prop for ingots, twice over.
    for (int purchase = 0; purchase < 2; ++purchase) {
        taps_if_shown("btn_title_prop_1.png");
        player.tap("防踢卡");
        asks_again_while_out([this] { taps_if_shown("btn_type_1.png"); });
        ASSERT_TRUE(waits_for_web(player));
    }
    closes_popups();

    // Gold into the bank and out again, the bank closed and opened while a transfer is out.
    player.tap("scene_room_new/btn_bank.png");
    ASSERT_TRUE(waits_for_web(player));
    taps_if_shown("ui_bank/btn_add.png");
    asks_again_while_out([this] { taps_if_shown("btn_bank_save.png"); });
    closes_popups();
    player.tap("scene_room_new/btn_bank.png");
    taps_if_shown("ui_bank/btn_sub.png");
    ASSERT_TRUE(waits_for_web(player));
    taps_if_shown("ui_bank/btn_sub.png");
    asks_again_while_out([this] { taps_if_shown("btn_bank_get.png"); });
    store().request_user_data();
    ASSERT_TRUE(waits_for_web(player));
    closes_popups();

    // A prize for tickets.
    player.tap("scene_room_new/btn_exchange.png");
    ASSERT_TRUE(player.waits_for("50奖券"));
    player.tap("50奖券");
    asks_again_while_out([this] { taps_if_shown("btn_type_2.png"); });
    ASSERT_TRUE(waits_for_web(player));
    closes_popups();
    ASSERT_TRUE(waits_for_web(player));
    ASSERT_TRUE(player.waits_until_gone(spinner));

    const auto ledger = sandbox.ledger().user(ann_id);
    const auto& client = store().user_data;
    EXPECT_EQ(ledger.ingot, 200 + 12 - 8 * asked(url_id::prop_exchange));
    EXPECT_EQ(ledger.gold + ledger.bank, after_hand.gold + after_hand.bank + 120'000);
    EXPECT_EQ(std::tuple(client.gold, client.body_gold, client.ingot),
              std::tuple(ledger.gold, ledger.gold, ledger.ingot));
    EXPECT_EQ(store().get_prop_count_by_id(fund_id::award_ticket),
              sandbox.ledger().balance(ann_id, fund_id::award_ticket));
    EXPECT_EQ(sandbox.ledger().balance(ann_id, fund_id::award_ticket), 300 - 50 * asked(url_id::exchange));
    EXPECT_TRUE(player.sees(std::to_string(ledger.gold)));
    EXPECT_TRUE(player.sees(std::to_string(ledger.ingot)));
}

}  // namespace
}  // namespace test
