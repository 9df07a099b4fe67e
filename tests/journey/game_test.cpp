/*
 * Plays the sample card game against sandbox servers, with a simulated player who taps pictures
 * and texts by name and waits for others to appear. The tests go from the log-on through the lobby
 * to a table, and read the outcome from the screen, the sandbox's ledger and its counts of packets
 * received. A script or a configuration is changed before the player enters the table that is to
 * use it. The second fixture adds tight script limits and counts heartbeat echoes, which shows
 * that a script being stopped does not hold up the network.
 */
#include <sys/resource.h>

#include <array>
#include <atomic>

#include "core/store/global_data.h"
#include "engine/script/script_engine.h"
#include "sandbox/base/traffic.h"
#include "support/game_journey.h"
#include "support/room_visitor.h"

namespace test {
namespace {

using namespace std::string_literals;

class Game : public GameJourney {
protected:
    // Adds to the sample game's script.
    void extend_script(const std::string& lines) {
        // The lines go after the game's own code, so a function defined in them replaces the
        // game's function of the same name. They are joined on without a separator, and main.lua
        // has to be in the package already, since the result of file() is dereferenced.
        sandbox.packages().put(game_id, "main.lua", *sandbox.packages().file(game_id, "main.lua") + lines);
    }
};

TEST_F(Game, AGuestDownloadsItPlaysAHandAndBringsTheGoldToTheLobby) {
    // The deck is fixed before the client starts, so the 11 points, the 21 after one draw and the
    // win are the same on each run.
    stack_deck({18, 6, 37, 48, 25, 4, 49, 29});
    start();
    player.tap("scene_logon_new/btn_tourist.png");
    // Steps that the rest of a test cannot do without are asserted; the other checks are only
    // expected, so that one failure does not hide the next.
    ASSERT_TRUE(reaches_lobby());
    ASSERT_TRUE(takes_seat());
    EXPECT_TRUE(player.waits_for("小雨点"));

    ASSERT_TRUE(starts_hand());
    EXPECT_TRUE(player.sees("11点"));
    EXPECT_EQ(player.find_all("card_0.png").size(), 2u);
    // Leaving during a hand must bring no more than a hint. The draw after it shows that the hand
    // goes on, and the hint has to vanish by itself.
    player.tap("btn_leave.png");
    EXPECT_TRUE(player.waits_for("本局结束后才能离开"));
    player.tap("btn_draw.png");
    EXPECT_TRUE(player.waits_for("21点"));
    EXPECT_TRUE(player.waits_until_gone("本局结束后才能离开"));
    player.saves_screen("game");

    ASSERT_TRUE(finishes_hand());
    EXPECT_TRUE(player.sees("result_win.png"));
    EXPECT_TRUE(player.sees("+200"));
    EXPECT_FALSE(player.sees("card_0.png"));
    player.saves_screen("game_result");

    player.tap("btn_leave.png");
    ASSERT_TRUE(reaches_lobby());
    // The result showed +200, so 10200 means that the guest came with 10000. The ledger holds the
    // server's view and the text below the client's, and both must have the win.
    EXPECT_EQ(sandbox.ledger().user(store().user_data.user_id).gold, 10200);
    EXPECT_TRUE(player.waits_for("10200"));
}

TEST_F(Game, ReturnsToItsHandWithAFreshScriptAfterALostConnection) {
    // A global that outlived the first run would make the second print 'used'. Two lines with
    // 'fresh' therefore prove that the script was run again in a new state.
    extend_script("print('script state: ' .. (used or 'fresh')) used = 'used'");
    first_chair_wins();
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(takes_seat());
    ASSERT_TRUE(starts_hand());

    sandbox.server(Service::room).drop_connections();
    // The count runs over the whole log: one line from taking the seat, and one from the entry
    // after the connection was cut.
    ASSERT_TRUE(player.waits_until([&] { return player.logged("script state: fresh") == 2; }));
    EXPECT_TRUE(player.waits_for("card_26.png"));
    ASSERT_TRUE(finishes_hand());
    EXPECT_TRUE(player.sees("100200"));
}

// Entered again three times, and each time the room drops the game before its state: the player is told, in the lobby.
TEST_F(Game, ARoomThatDropsEveryGameItIsEnteredAgainForSendsThePlayerToTheLobby) {
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(takes_seat());
    const sandbox::Target options{101, 1};
    // The first entry's request must have arrived before the fault is set, or the fault would hit
    // that one and not the entries that follow.
    ASSERT_TRUE(player.waits_until([&] { return sandbox.faults().count(options) == 1; }));
    sandbox.faults().add(options, sandbox::Fault::drop());
    sandbox.server(Service::room).drop_connections();
    ASSERT_TRUE(reaches_lobby());
    EXPECT_EQ(host.message_box, "连接游戏服务失败...(6)");
    // One request from the first entry, then one for each of the three repeated entries; a dropped
    // request is counted too.
    EXPECT_EQ(sandbox.faults().count(options), 1 + 3);
}

TEST_F(Game, AnotherRoomSendsThePlayerBackToAnUnfinishedHand) {
    first_chair_wins();
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(takes_seat());
    ASSERT_TRUE(starts_hand());

    // The program starts anew while the hand is still open on the server. The 4:3 frame is for the
    // narrow screenshot below.
    start(960, 720);
    ASSERT_TRUE(reaches_lobby());
    player.tap("logo_101.png");
    player.tap("room_list_button1.png");
    // The player chose another room, yet the title must be that of the room where the hand was
    // begun.
    EXPECT_TRUE(player.waits_for("新手入门场  底注 100"));
    ASSERT_TRUE(finishes_hand());
    player.saves_screen("game_narrow");
    // The hand is paid once, although it was played across two runs of the program.
    EXPECT_EQ(sandbox.ledger().user(ann_id).gold, 100000 + 2 * stake);
}

TEST_F(Game, AMateJoinsPlaysAndLeaves) {
    // Without bots the two other chairs stay empty until the visitors take them, which makes the
    // empty seats countable.
    sandbox.configure([](Configuration& config) { config.tables.bots = false; });
    first_chair_wins();
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(takes_seat());
    EXPECT_EQ(player.find_all("seat_empty.png").size(), 2u);

    RoomVisitor bob(sandbox, bob_id, game_id, first_room);
    {
        // The tester lives in a block of its own, so it is gone before Bob plays out the hand.
        RoomVisitor tester(sandbox, tester_id, game_id, first_room);
        sandbox.ledger().update(tester_id, [](sandbox::User& user) { user.gold = 5000; });
        ASSERT_EQ(bob.sit_down(), "");
        ASSERT_EQ(tester.sit_down(), "");
        // Bob gets ready first, while others are still awaited, because his mark has to be seen
        // before the hand begins.
        bob.get_ready();
        EXPECT_TRUE(player.waits_for("mark_ready.png"));
        tester.get_ready();
        ASSERT_TRUE(starts_hand());
        player.tap("btn_stand.png");
        tester.stand_up();
        EXPECT_TRUE(player.waits_until_gone("测试员"));
    }
    // Bob loses one stake, and the player's screen has to follow: 29900 is 30000 less 100.
    EXPECT_EQ(bob.play_out_hand(), -stake);
    EXPECT_TRUE(player.waits_for("29900"));

    bob.sit_down();
    EXPECT_TRUE(player.waits_until_gone("阿波")) << "he has moved to another table";
    player.saves_screen("game_waiting");
}

TEST_F(Game, BytesPassUnchangedBothWays) {
    // The handler sends each payload back reversed under the next sub number, so one round trip
    // tests both directions: 50 goes in and 51 comes out.
    extend_script("function on_game_message(sub, data) send_data(sub + 1, data:reverse()) end");
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(takes_seat());
    // The s suffix keeps all four bytes. As a plain C string the payload would end at its first
    // zero byte and be empty.
    sandbox.server(Service::room).inject({100, 50, "\0a\0\xff"s});
    ASSERT_TRUE(player.waits_until([&] { return sandbox.faults().count({100, 51}) == 1; }));
    EXPECT_EQ(sandbox.faults().received({100, 51})[0].packet.payload, "\xff\0a\0"s);
}

TEST_F(Game, ABackKeyThatTheGameIgnoresIsAnsweredByTheHallsCloseButton) {
    extend_script("function on_click_back() end");
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(takes_seat());
    constexpr auto way_out = "common_new/popus_close.png";
    EXPECT_FALSE(player.sees(way_out));
    player.presses_back();
    // The game gets time to react first: right after the key the button must still be missing, and
    // it comes only later.
    EXPECT_FALSE(player.sees(way_out));
    ASSERT_TRUE(player.waits_for(way_out));
    player.saves_screen("game_way_out");
    player.tap(way_out);
    EXPECT_TRUE(reaches_lobby());
}

TEST_F(Game, OpensTheShopAtTheTable) {
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(takes_seat());
    // The folder in the name picks the table's own button, since the lobby has a btn_shop.png as
    // well.
    player.tap("twenty_one/btn_shop.png");
    EXPECT_TRUE(player.waits_for("6万金币"));
}

TEST_F(Game, APlayerWhoHasRunOutOfGoldIsNotDealtIn) {
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(takes_seat());
    // The gold is taken once the player sits, so it is getting ready that is refused and not the
    // seat. 999 is one short of the 1000 needed.
    sandbox.ledger().update(ann_id, [](sandbox::User& user) { user.gold = 999; });
    player.tap("btn_ready.png");
    EXPECT_TRUE(player.waits_for("金币不足，至少需要1000金币"));
}

// A game whose script runs away, under bounds small enough to stop it at once.
class RunawayGame : public Game {
protected:
    static constexpr std::array packet_services{Service::login, Service::auxiliary, Service::push, Service::room};

    RunawayGame() {
        player.expects_error("script");
        // Half a second for a call and 64 MB for the script. The limits are set by a static method
        // and outlive the fixture, so the destructor has to put the defaults back.
        engine::ScriptEngine::setLimits({.call_seconds = 0.5, .bytes = std::size_t{64} << 20});
        sandbox::watch_traffic([this](Service service, sandbox::Traffic traffic, const sandbox::Packet& packet) {
            // The answer to a heartbeat is a packet with main 0 and sub 1 that the sandbox
            // receives.
            const bool echo = traffic == sandbox::Traffic::received && packet.main == 0 && packet.sub == 1;
            if (echo) ++echoes[static_cast<int>(service)];
        });
    }
    ~RunawayGame() override {
        // The watcher holds `this` and writes to `echoes`, so it has to go before the members are
        // destroyed.
        sandbox::watch_traffic({});
        engine::ScriptEngine::setLimits({});
    }

    // Before the script runs away, every server that the hall is connected to asks for a sign of life.
    void asks_for_heartbeats() {
        for (const auto service : packet_services) {
            if (sandbox.server(service).connection_count() == 0) continue;
            // The number to wait for is noted before the heartbeat is sent, so a quick answer
            // cannot slip into the starting count. After 3 echoes, 4 is awaited.
            asked.emplace_back(service, echoes[static_cast<int>(service)] + 1);
            sandbox.server(service).send_heartbeat();
        }
    }
    // Returns the first step that fails. asks_for_heartbeats() must have been called before the
    // script ran away.
    testing::AssertionResult is_told_and_back_in_the_lobby_with_heartbeats_answered() {
        if (!player.waits_until([&] { return host.message_box == "游戏出现异常，已为您退出游戏。"; })) {
            return testing::AssertionFailure() << "no message, but: " << host.message_box;
        }
        if (auto reached = reaches_lobby(); !reached) return reached;
        if (!player.logged("stack traceback")) return testing::AssertionFailure() << "no traceback";
        // With nothing in the list answers_heartbeats() would succeed without having checked a
        // single server.
        if (asked.empty()) return testing::AssertionFailure() << "no connection was asked";
        if (auto answered = answers_heartbeats(); !answered) return answered;
        // And they go on being answered at the lobby.
        asked.clear();
        asks_for_heartbeats();
        return answers_heartbeats();
    }
    testing::AssertionResult answers_heartbeats() {
        for (const auto& [service, echo] : asked) {
            // Plain variables for the lambda to capture, as not every compiler lets it capture a
            // structured binding.
            const int server = static_cast<int>(service), awaited = echo;
            if (!player.waits_until([&] { return echoes[server] >= awaited; })) {
                return testing::AssertionFailure() << "no answer to the heartbeat of server " << server;
            }
        }
        return testing::AssertionSuccess();
    }

    std::vector<std::pair<Service, int>> asked;  // and the echo awaited
    // Indexed by the value of Service, which has to stay below 8. Atomic, so that the watcher can
    // count while the test reads.
    std::array<std::atomic<int>, 8> echoes{};
};

TEST_F(RunawayGame, AnEndlessLoopInInitIsStopped) {
    extend_script("function init() while true do end end");
    ASSERT_TRUE(enters_lobby());
    player.tap("logo_101.png");
    player.tap("room_list_button0.png");
    // Asked before the download is agreed to, because the endless init() starts once the package
    // is there, and the heartbeats have to meet it running.
    asks_for_heartbeats();
    player.tap("立即下载");
    EXPECT_TRUE(is_told_and_back_in_the_lobby_with_heartbeats_answered());
    player.saves_screen("game_stopped");

    // The next entry runs the package afresh, and is stopped again.
    host.message_box.clear();
    // The package is installed by now, so no download is offered. The box was emptied, so whatever
    // it says comes from the second stop.
    player.tap("room_list_button0.png");
    EXPECT_TRUE(player.waits_until([&] { return !host.message_box.empty(); }));
    EXPECT_TRUE(reaches_lobby());
}

TEST_F(RunawayGame, AMessageHandlerWhoseTableGrowsWithoutEndIsStopped) {
    // However slow the machine, the table meets the cap first.
    engine::ScriptEngine::setLimits({.call_seconds = 60, .bytes = std::size_t{32} << 20});
    extend_script("function on_game_message() local t = {} while true do t[#t + 1] = {} end end");
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(takes_seat());
    asks_for_heartbeats();
    EXPECT_EQ(asked.size(), 2u) << "the push and the room servers";
    sandbox.server(Service::room).inject({100, 50, "deal"});
    EXPECT_TRUE(is_told_and_back_in_the_lobby_with_heartbeats_answered());
    // A call that ran out of time would bring the same message box, so only the log tells that it
    // was the memory cap.
    EXPECT_GT(player.logged("too much memory"), 0);
}

// Labels that a timer makes without end count against what the package may hold natively: the timer's calls fail
// once that is full, and the hand is played to its end with the servers answered all along.
TEST_F(RunawayGame, ATimerThatMakesLargeLabelsIsBoundedAndTheHandGoesOn) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The sanitizers' allocators keep freed memory back, so the peak says nothing here, and laying out a label of
    // 256 KB takes them most of a second.
    GTEST_SKIP() << "measures the process's memory, which the sanitizers' allocators hold back";
#endif
    engine::ScriptEngine::setLimits(
        {.call_seconds = 0.5, .bytes = std::size_t{64} << 20, .native_bytes = std::size_t{32} << 20});
    // The game's own init is kept and called first, so the hand stays playable. The timer then
    // makes a label with 256 KB of text at each call, and 32 MB cannot hold more than 128 of
    // those.
    extend_script(R"(
        local start_game = init
        function init(layout)
            start_game(layout)
            local text = string.rep("x", 2^18)
            layout:schedule("labels", 0, function()
                local label = Label:create(text)
                label:setVisible(false)
                layout:addChild(label)
            end)
        end)");
    // ru_maxrss is in kilobytes on Linux, and the shift turns it into megabytes. It is a peak that
    // never falls, so a short burst shows as well.
    const auto peak_megabytes = [] {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss >> 10;
    };
    ASSERT_TRUE(enters_lobby());
    const auto before = peak_megabytes();
    ASSERT_TRUE(takes_seat());
    // The hand starts only after the first refusal, so that it is played with the native memory
    // already full.
    EXPECT_TRUE(player.waits_until([&] { return player.logged("natively") > 0; }));
    asks_for_heartbeats();
    ASSERT_TRUE(starts_hand());
    EXPECT_TRUE(answers_heartbeats());
    ASSERT_TRUE(finishes_hand());
    // Once for each start of the package: on a loaded machine the room may be entered again while its frames crawl.
    EXPECT_GE(player.logged("natively"), 1);
    // A timer that fails must not throw the player out, unlike a call that is stopped in the tests
    // above.
    EXPECT_EQ(host.message_box, "");
    EXPECT_LT(peak_megabytes() - before, 160);
}

}  // namespace
}  // namespace test
