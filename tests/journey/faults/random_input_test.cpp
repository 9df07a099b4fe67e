// Random taps, drags, texts and back keys in every scene, while the servers and the host answer late.
#include <algorithm>
#include <climits>
#include <thread>

#include "app/lifecycle.h"
#include "core/store/global_data.h"
#include "engine/io/http_client.h"
#include "journey/faults/monkey.h"
#include "sandbox/base/tools.h"
#include "sandbox/ledger/friends.h"
#include "support/game_journey.h"

namespace test {
namespace {

using namespace hall;
using namespace std::chrono_literals;

// Sends random input through the hall from four starting scenes and demands after each round that
// taps alone lead home again. sets_out brings the player to the scene, then acts_once repeats:
// servers are slowed, the monkey acts, time passes and now and then the host answers. After at
// most a hundred such actions finds_the_way_home lifts the faults and looks for an exit,
// fortune_changes alters the account, and the monkey gets a new route. Fixture and monkey share
// one run for their choices; scenes and the monkey's seen classes feed the final counts.
struct Outset {
    const char* name;
    const char* account;  // none: the logon screen
    int scene, width, height;
};

// googletest finds this overload by argument lookup, and PrintToStringParamName makes its text the
// last part of the test's name. Each name must therefore be unique and consist of letters, digits
// or underscores.
void PrintTo(const Outset& outset, std::ostream* out) { *out << outset.name; }

constexpr Outset outsets[] = {{"Logon", nullptr, scene_id::logon, 1280, 720},
                              {"Lobby", "tester", scene_id::lobby, 960, 640},
                              {"Playground", "ann", scene_id::playground, 1280, 600},
                              {"Table", "bob", scene_id::game, 1136, 640}};

// The test subtracts the classes seen from this set with set_difference, which needs sorted input.
// std::set sorts by itself, so the order written here is free.
const std::set<std::string> panels = {"UILogon",
                                      "UIGameUserInfo",
                                      "UIGameReport",
                                      "UIGameGiftPage",
                                      "UIUpdateHint",
                                      "UIPhoneLogin",
                                      "room_list_layer",
                                      "layer_redpacket",
                                      "UICreatePrivate",
                                      "UIEnterPrivate",
                                      "UIMyPrivateRoom",
                                      "UIPrivateDetail",
                                      "UIGameChat",
                                      "UIGroundBank",
                                      "UIVipShop",
                                      "UIShopGold",
                                      "UIShopIngot",
                                      "UIShopBeans",
                                      "UIShopProp",
                                      "UISimpleShop",
                                      "UIFirstShop",
                                      "UIPay",
                                      "UIBank",
                                      "UIExchangeHint",
                                      "UIExchangeCenter",
                                      "UIExchangeRedpacket",
                                      "UIExchangeRecord",
                                      "UIUserProp",
                                      "UIUserRight",
                                      "UIShowPropDetail",
                                      "UIBugleSend",
                                      "UIShare",
                                      "UIFriendAdd",
                                      "UIFriendList",
                                      "UIFriendRecommend",
                                      "UIFriendChat",
                                      "UIFriendApply",
                                      "UITaskDay",
                                      "UITaskGuide",
                                      "UIChangeUserName",
                                      "UIUserInfo",
                                      "UIGameUpdate",

                                      "UIActivity",
                                      "UILuckWheel",
                                      "UISetting",
                                      "UINotice",
                                      "UIChangePassword",
                                      "UIRealName"};

// Three of the nine routes are empty, so with an even pick one round in three starts without any
// steps to follow.
const std::vector<std::string> routes[] = {{},
                                           {},
                                           {},
                                           {"logo_101.png", "room_list_button0.png", "立即下载", "去高级场"},
                                           {"logo_102.png", "room_list_enter_game.png", "立即下载"},
                                           {"logo_101.png", "高手对战场", "立即下载", "立即升级"},
                                           {"logo_103.png", "自选座位场", "立即下载", "立即升级"},
                                           {"logo_101.png", "room_list_button4.png", "btn_sure_create.png"},
                                           {"logo_101.png", "room_list_button5.png", "50金豆入场", "立即下载"}};

// "/" stands twice among the sixteen entries, which doubles its share in an even pick.
const Target slow_requests[] = {"/",       "/",         "/download/", {9000, 9001}, {9000, 9011}, {9000, 9005},
                                {8000, 1}, {8000, 201}, {8000, 211},  {1, 4},       {2, 1},       {2, 4},
                                {2, 300},  {2, 303},    {101, 1},     {101, 2}};

// googletest builds a new fixture for each outset, so scenes and panels are counted for one outset
// alone and nothing carries over to the next.
class RandomInput : public GameJourney, public testing::WithParamInterface<Outset> {
protected:
    // The operator's panel may choose any server line and any version; none of them is to lead out of the test.
    RandomInput() {
        auto settings = sandbox.settings();
        settings["login_hosts"] = settings["demo_host"] = settings["test_host"] = "127.0.0.11";
        sandbox::write_file(sandbox.resources() + "operator.json", sandbox::to_text(settings));
        // No int lies below INT_MIN, so whatever version gets chosen, it is not under the minimum.
        sandbox.configure([](Configuration& config) { config.minimum_version = INT_MIN; });
    }

    void sets_out(const Outset& outset) {
        start(outset.width, outset.height);
        // Without an account the left side is already true and enters_lobby is not called, which
        // leaves the player at the logon screen.
        ASSERT_TRUE(!outset.account || enters_lobby(outset.account));
        if (outset.scene == scene_id::game) {
            ASSERT_TRUE(takes_seat());
        } else if (outset.scene == scene_id::playground) {
            for (const auto* step : {"logo_101.png", "高手对战场", "立即下载", "立即升级"}) player.tap(step);
        }
        ASSERT_TRUE(reaches_scene(outset.scene));
    }

    // Replies are held for a number of actions rather than for a time, so they are as slow on any machine.
    void servers_dawdle() {
        // Clearing comes before adding, so a hold added here outlasts at least the action that
        // follows. At one clearing in five actions, a reply is held for about five on average.
        if (run.one_in(5)) sandbox.faults().clear();
        if (run.one_in(3)) sandbox.faults().add(run.pick(slow_requests), Fault::hold());
        if (run.one_in(200)) sandbox.server(run.one_in(2) ? Service::room : Service::push).drop_connections();
    }

    // Answers the calls that the host has recorded since the last visit, all with the same code: 0
    // for success or, one time in three, 1. As acts_once comes here only now and then, several
    // calls may have piled up.
    void host_answers_what_was_asked() {
        const auto was_asked = [this](const char* method) { return !host.calls(method).empty(); };
        const auto token = [this](sandbox::Identity kind) { return sandbox.identities().issue_token(kind, "max"); };
        const int code = run.one_in(3) ? 1 : 0;
        if (!host.message_box.empty()) host.answer_message_box(run.one_in(4) ? "ok" : "cancel");
        if (was_asked("wechat_login")) host.answer(answer_kind::wechat_login, code, token(sandbox::Identity::wechat));
        if (was_asked("channel_login"))
            host.answer(answer_kind::channel_login, code, token(sandbox::Identity::channel));
        if (was_asked("channel_logout")) host.answer(answer_kind::channel_logout, code);
        if (was_asked("change_account_login")) host.answer(answer_kind::account_change, code);
        if (was_asked("run_url")) host.answer(answer_kind::run_url, code);
        if (was_asked("share_wechat") || was_asked("share_wechat_image")) host.answer(answer_kind::wechat_share, code);
        if (was_asked("create_custom_image")) {
            host.answer_custom_image(read_file(build_path("resources/common_new/popus_close.png")));
        }
        if (was_asked("pay_alipay") || was_asked("pay_weixinpay") || was_asked("channel_pay")) {
            // On success the sandbox's web server is told of the payment before the host reports
            // it to the game, but nothing waits for that request to finish. On a cancel the server
            // hears nothing.
            const auto provider = sandbox.web_url() + "/host/pay?order=" + host.last_order.pay_order_no;
            if (code == 0) HttpClient::instance().send({.url = provider});
            host.answer_payment(code == 0 ? "success" : "cancel");
        }
        // Without this the same calls would be found and answered again on the next visit.
        host.forget_calls();
    }

    // The time is passed in quarters with a short real sleep before each, which lets other threads
    // run in between. For 3.0 seconds that is four waits of 0.75 and at least 2 ms of real time;
    // even 0.0 still gets the four sleeps.
    void time_passes(double seconds) {
        for (int part = 0; part < 4; ++part) {
            std::this_thread::sleep_for(500us);
            player.waits(seconds / 4);
        }
        // Random input may have ended the game, so it is started again before the scene is read
        // and the next action comes.
        if (Director::instance().hasEnded()) restart();
        scenes.insert(store().get_curr_scene());
    }

    void leaves_for_a_while() {
        lifecycle::enter_background();
        player.skips(run.one_in(4) ? 2000 : 20);
        lifecycle::enter_foreground();
    }

    // The faults are set first so that requests made by this very action can meet them.
    void acts_once() {
        servers_dawdle();
        monkey.acts();
        time_passes(run.pick(std::array{0.0, 0.05, 0.3, 0.3, 0.5, 0.5, 0.5, 1.0, 3.0}));
        if (run.one_in(3)) host_answers_what_was_asked();
        if (run.one_in(20)) Director::instance().draw();
        if (run.one_in(300)) leaves_for_a_while();
    }

    // By taps alone, once the servers answer again.
    testing::AssertionResult finds_the_way_home() {
        // This has to come before the loop, as held replies would keep requests pending and each
        // wait for them below would run out.
        sandbox.faults().clear();
        monkey.forgets_exits();
        // Both are taken before any exit is tried, because those taps change the screen and the
        // list of last actions. The failure message can then show how the player got stuck as well
        // as what was tried.
        const auto stuck_at = player.screen_contents();
        const auto before = monkey.last_actions();
        // The real sleep grows by 1 ms per attempt, so a quick way out costs little and a slow
        // machine still gets time: all 150 attempts together sleep about 11.2 seconds.
        for (int attempt = 0; attempt < 150; ++attempt) {
            // A tap may have chosen another server line, and a tried exit may do so again, so the
            // address is put back at every attempt.
            store().set_lobby_address("127.0.0.1", sandbox.port(Service::login));
            host_answers_what_was_asked();
            player.waits_until([] { return HttpClient::instance().pendingCount() == 0; });
            std::this_thread::sleep_for(attempt * 1ms);
            time_passes(1);
            if (monkey.is_home()) return testing::AssertionSuccess();
            monkey.tries_an_exit();
        }
        player.saves_screen(std::string("stuck_") + GetParam().name);
        return testing::AssertionFailure() << "no way out of " << stuck_at << "\nreached by:\n"
                                           << before << "last tried:\n"
                                           << monkey.last_actions() << "now on screen: " << player.screen_contents();
    }

    // Some panels are only for the poor, the rich or the sought-after, or depend on the operator's choices.
    void fortune_changes() {
        sandbox.configure([this](Configuration& config) {
            config.logon_mask = run.one_in(4) ? logon_bit::all : logon_bit::all & ~logon_bit::channel;
            config.newest_version = run.one_in(8) ? 200 : 100;
        });
        // The configuration changes in any scene, but what follows needs the user who is logged
        // on, so it is left to the lobby.
        if (store().get_curr_scene() != scene_id::lobby) return;
        const auto gold = run.pick(std::array{0, 1500, 100'000, 100'000, 100'000, 900'000});
        const int id = store().user_data.user_id;
        sandbox.ledger().update(id, [&](sandbox::User& user) {
            user.gold = gold;
            user.beans = run.pick(std::array{0, 100, 5000});
            user.red_packet = run.pick(std::array{0, 5000});
        });
        // bob is the other party, or tester when bob himself is playing, so the two ids always
        // differ.
        sandbox::Friends(sandbox.ledger()).apply(id == bob_id ? tester_id : bob_id, id, "你好");
        // The ledger was changed behind the client's back, so the client asks for its data again,
        // after the updates.
        store().request_user_data();
    }

    FaultRun run;
    // Members are built in the order of their declaration, so run has to stand before the monkey
    // that is built from it.
    Monkey monkey{player, run};
    std::set<int> scenes;
};

TEST_P(RandomInput, BreaksNothingAndLeavesAWayHome) {
    ASSERT_NO_FATAL_FAILURE(sets_out(GetParam()));
    // The total is shared among the outsets: a length of 1000 gives each of the four 250 actions,
    // and 20,000 gives 5000. A further outset would shorten the others.
    const int actions = run.length(1000, 20'000) / std::size(outsets);
    int ways_home = 0;
    for (int done = 0; done < actions; ++ways_home) {
        // A round ends at its own length or at the total, whichever comes first. With 250 actions
        // and rounds of 60, the fifth has only 10, and it too must find its way home.
        for (int left = run.between(10, 100); left > 0 && done < actions; --left, ++done) acts_once();
        ASSERT_TRUE(finds_the_way_home()) << "after " << done << " actions";
        fortune_changes();
        monkey.heads_for(run.pick(routes));
    }

    std::vector<std::string> missed;
    std::ranges::set_difference(panels, monkey.classes_seen(), std::back_inserter(missed));
    std::printf("%d actions, %d ways home, %zu scenes, %zu controls, %zu of %zu panels; missed %s\n", actions,
                ways_home, scenes.size(), monkey.controls_touched(), panels.size() - missed.size(), panels.size(),
                testing::PrintToString(missed).c_str());
    EXPECT_GE(panels.size() - missed.size(), 3u);
    if (!run.is_full()) return;
    EXPECT_EQ(scenes.size(), 4u);
    // With 48 panels fewer than 16 may be missed, so a full run must have seen at least 33.
    // Shorter runs only need the three demanded above.
    EXPECT_LT(missed.size(), panels.size() / 3);
}

INSTANTIATE_TEST_SUITE_P(From, RandomInput, testing::ValuesIn(outsets), testing::PrintToStringParamName());

}  // namespace
}  // namespace test
