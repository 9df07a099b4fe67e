/*
 * Plays the client through taps and checks the screen, the script state and the gold in the
 * sandbox's ledger. The card tests stack the deck, play one hand up to the offer with
 * open_after_a_hand() and settle rounds with pick(), which fixes the odds before it taps. The
 * strip tests put a Lua package into the sandbox, add the strip to the main layer themselves and
 * follow the game from download to closing.
 */
#include "core/store/global_data.h"
#include "engine/script/script_engine.h"
#include "game/room/room_protocol.h"
#include "lobby/mini_game/ui_mini_game.h"
#include "support/game_journey.h"
#include "support/script_checks.h"

namespace test {
namespace {

class CardGuess : public GameJourney {
protected:
    void open_after_a_hand() {
        ASSERT_TRUE(enters_lobby());
        ASSERT_TRUE(takes_seat());
        ASSERT_TRUE(starts_hand());
        ASSERT_TRUE(finishes_hand());
        EXPECT_EQ(state(), "-1");
        player.tap("btn_guess.png");
        ASSERT_TRUE(player.waits_for("btn_start_1.png"));
        EXPECT_EQ(state(), "1");
    }

    // The picked card has to show a face that fits the answer.
    void pick(bool win) {
        // The guess is settled by this percentage, so 100 or 0 makes the result certain. It has to
        // be set before the tap.
        sandbox.configure([&](Configuration& config) { config.tables.guess_win_percent = win ? 100 : 0; });
        ASSERT_TRUE(player.waits_until([&] { return player.find_all("ui_mini_guess/card_back.png").size() == 6; }));
        player.waits(1.2);
        auto* card = player.find("ui_mini_guess/card_back.png");
        player.tap(card);
        ASSERT_TRUE(player.waits_for(win ? "ui_mini_guess/win.png" : "ui_mini_guess/lose.png"));
        // The tapped node itself turns to the face, so the pointer from before the tap still
        // serves. The fifth character from the end stands just before ".png": a name ending in
        // "2.png" gives '2', below '3', and must go with a win, while "3.png" must go with a loss.
        const auto face = card->shownPicture();
        EXPECT_EQ(face[face.size() - 5] < '3', win) << face;
        EXPECT_EQ(state(), win ? "4" : "5");
    }

    void first_chair_loses() { stack_deck({2, 3, 1, 26, 50, 21}); }
    // The state comes back as text: -1 before the popup opens, 1 at the offer, 4 after a right
    // guess, 5 after a wrong one and 3 once the popup has closed.
    static std::string state() { return lua_values("get_mini_guess_type()"); }
    std::int64_t gold() { return sandbox.ledger().user(ann_id).gold; }
};

// The hand brings 200, which three right guesses turn into 400, 800 and 1600. With the fee of 10
// that fits a start of 100000: 100000 - 10 + 1600 = 101590.
TEST_F(CardGuess, AWinDoublesUntilTheRoundsAreUsedUp) {
    first_chair_wins();
    open_after_a_hand();
    EXPECT_TRUE(player.sees("参加小游戏需要一次性支付10金币，最多能参与3轮"));
    player.saves_screen("mini_guess");
    player.tap("btn_start_1.png");
    pick(true);
    EXPECT_TRUE(player.waits_for("本局输赢：+400"));
    player.saves_screen("mini_guess_won");
    EXPECT_TRUE(player.waits_for("第2轮"));
    pick(true);
    pick(true);
    EXPECT_TRUE(player.sees("提示：游戏结束，关闭可获得当前奖金！"));
    // Nothing is tapped here: after the last round the popup has to close by itself within this
    // time.
    player.waits(16);
    EXPECT_EQ(state(), "3");
    EXPECT_FALSE(player.sees("btn_guess.png"));
    EXPECT_EQ(gold(), 101590);
    EXPECT_TRUE(player.sees("101590"));
}

// Only the 200 from the hand are at stake, so the balance ends at 100000 less the fee, 99990.
TEST_F(CardGuess, AWrongGuessLosesTheWin) {
    first_chair_wins();
    open_after_a_hand();
    player.tap("btn_start_1.png");
    pick(false);
    EXPECT_TRUE(player.sees("提示：很遗憾，您输掉了本局赢得的金币~"));
    player.tap("ui_mini_guess/btn_close.png");
    EXPECT_EQ(state(), "3");
    EXPECT_EQ(gold(), 99990);
}

// The 100 lost in the hand become 200, and 100000 - 200 - 10 leaves 99790.
TEST_F(CardGuess, AWrongGuessDoublesALoss) {
    first_chair_loses();
    open_after_a_hand();
    EXPECT_TRUE(player.sees("本局输赢：-100"));
    EXPECT_FALSE(player.sees("第1轮"));
    player.tap("btn_start_1.png");
    pick(false);
    EXPECT_TRUE(player.waits_for("本局输赢：-200"));
    player.saves_screen("mini_guess_lost");
    EXPECT_EQ(gold(), 99790);
}

TEST_F(CardGuess, ClosingDuringTheDealLeavesNothingRunningForTheNextOffer) {
    first_chair_loses();
    open_after_a_hand();
    player.tap("btn_start_1.png");
    player.tap("ui_mini_guess/btn_close_2.png");
    ASSERT_TRUE(player.waits_until_gone("ui_mini_guess/gui.png"));
    run_lua("start_mini_guess()");
    ASSERT_TRUE(player.waits_for("btn_start_1.png"));
    // Gives a timer left over from the closed game time to fire; it could take the second offer
    // away before the tap below.
    player.waits(20);
    player.tap("btn_start_1.png");
    pick(true);
    EXPECT_TRUE(player.sees("提示：恭喜免单成功，欢迎下次参与"));
    // A right guess after a lost hand cancels the loss, so only the fee of 10 is missing, although
    // start was tapped twice.
    EXPECT_EQ(gold(), 99990);
}

// The server may settle the pick after the player has closed the popup: its answer must not bring the game back.
TEST_F(CardGuess, AnAnswerAfterClosingChangesNothing) {
    first_chair_loses();
    open_after_a_hand();
    const sandbox::Target guess{hall::room_main::frame, hall::room_frame::mini_guess_choice};
    // Keeps back the answer to the pick, so it has to be in place before the card is tapped.
    // pick() does not fit here, as it waits for a win or lose picture.
    sandbox.faults().add(guess, sandbox::Fault::hold());
    player.tap("btn_start_1.png");
    ASSERT_TRUE(player.waits_until([&] { return player.find_all("ui_mini_guess/card_back.png").size() == 6; }));
    player.waits(1.2);
    player.tap("ui_mini_guess/card_back.png");
    ASSERT_TRUE(player.waits_until([&] { return sandbox.faults().count(guess) == 1; }));
    player.tap("ui_mini_guess/btn_close.png");
    ASSERT_TRUE(player.waits_until_gone("ui_mini_guess/gui.png"));

    const auto late = hall::packet_writer().u32(1).u32(3).i64(0).u8(1).data();
    sandbox.server(Service::room).inject({hall::room_main::frame, hall::room_frame::mini_guess_result, late});
    player.waits(2);
    EXPECT_EQ(state(), "3");
    EXPECT_FALSE(player.sees("ui_mini_guess/gui.png"));
}

using MiniGameStrip = Journey;

TEST_F(MiniGameStrip, InstallsRunsAndClosesAMiniGame) {
    constexpr int mini_game = 1001;
    sandbox.packages().put(mini_game, "main.lua", R"(
        function init(layout)
            local leave = Button:create("common_new/report/btn_cancel.png")
            leave:setPosition(Point(500, 300))
            leave:setTouchListener(function(_, event) if event == TouchEvent.ended then close_game() end end)
            layout:addChild(leave)
        end)");
    ASSERT_TRUE(enters_lobby());
    auto* strip = hall::UIMiniGame::create();
    store().get_main_layer()->addChild(strip, store().get_global_zorder());
    strip->show_mini_game(true);
    ASSERT_TRUE(player.waits_for("1001/logo.png"));
    player.saves_screen("mini_game_strip");

    player.tap("1001/logo.png");
    EXPECT_TRUE(player.waits_for("你还未安装该游戏，是否立即下载安装？"));
    player.tap("立即下载");
    player.tap("btn_cancel.png");
    EXPECT_EQ(store().get_mini_game_frame(), nullptr);

    // The package is installed by now, so this tap starts the game without the download question.
    // The last tap lands beside the strip and hides it.
    player.tap("1001/logo.png");
    player.tap("btn_cancel.png");
    player.tap_at({500, 400});
    EXPECT_TRUE(player.waits_until([&] { return !strip->isVisible(); }));
}

// The package never calls close_game(), so the hall's button has to end it and leave the strip
// open for another choice.
TEST_F(MiniGameStrip, AMiniGameThatNeverClosesIsLeftByTheHallsCloseButton) {
    sandbox.packages().put(1001, "main.lua", R"(
        function init(layout) layout:addChild(Label:create("小游戏进行中", 30)) end)");
    ASSERT_TRUE(enters_lobby());
    auto* strip = hall::UIMiniGame::create();
    store().get_main_layer()->addChild(strip, store().get_global_zorder());
    strip->show_mini_game(true);
    player.tap("1001/logo.png");
    player.tap("立即下载");
    ASSERT_TRUE(player.waits_for("小游戏进行中"));
    player.tap("common_new/popus_close.png");
    EXPECT_TRUE(player.waits_until_gone("小游戏进行中"));
    EXPECT_EQ(store().get_mini_game_frame(), nullptr);
    EXPECT_TRUE(player.sees("1001/logo.png"));
}

TEST_F(MiniGameStrip, AGameChosenWhileTheStripSlidesAwayIsShown) {
    sandbox.packages().put(1001, "main.lua", R"(
        function init(layout)
            local leave = Button:create("common_new/report/btn_cancel.png")
            leave:setPosition(Point(500, 300))
            leave:setTouchListener(function(_, event) if event == TouchEvent.ended then close_game() end end)
            layout:addChild(leave)
        end)");
    ASSERT_TRUE(enters_lobby());
    auto* strip = hall::UIMiniGame::create();
    store().get_main_layer()->addChild(strip, store().get_global_zorder());
    strip->show_mini_game(true);
    player.tap("1001/logo.png");
    player.tap("立即下载");
    player.tap("btn_cancel.png");

    ASSERT_TRUE(player.waits_for("1001/logo.png"));
    player.waits(0.5);
    // Taken while the strip stands still, because the tap beside it starts the slide. The tap on
    // this point follows at once, to meet the strip on its way out.
    const auto logo = player.find("1001/logo.png")->getWorldBounds().centre();
    player.tap_at({500, 400});
    player.tap_at(logo);
    player.waits(1);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_TRUE(player.sees("btn_cancel.png"));
}

TEST_F(MiniGameStrip, AMiniGameWhoseButtonRunsAwayClosesWithAHint) {
    constexpr int mini_game = 1001;
    player.expects_error("script");
    // Cuts the endless loop in the button's handler off after 0.2 seconds. The limit is set on the
    // engine class and not on this test, so the last line puts the default back for the tests that
    // follow.
    engine::ScriptEngine::setLimits({.call_seconds = 0.2});
    sandbox.packages().put(mini_game, "main.lua", R"(
        function init(layout)
            local spin = Button:create("common_new/report/btn_cancel.png")
            spin:setPosition(Point(500, 300))
            spin:setTouchListener(function(_, event) if event == TouchEvent.ended then while true do end end end)
            layout:addChild(spin)
        end)");
    ASSERT_TRUE(enters_lobby());
    auto* strip = hall::UIMiniGame::create();
    store().get_main_layer()->addChild(strip, store().get_global_zorder());
    strip->show_mini_game(true);
    player.tap("1001/logo.png");
    player.tap("立即下载");
    player.tap("btn_cancel.png");
    EXPECT_TRUE(player.waits_for("游戏出现异常，已为您退出游戏。"));
    EXPECT_EQ(store().get_mini_game_frame(), nullptr);
    EXPECT_FALSE(player.sees("btn_cancel.png"));
    engine::ScriptEngine::setLimits({});
}

}  // namespace
}  // namespace test
