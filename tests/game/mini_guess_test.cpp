/*
 * Drives the mini-guess popup through its static offer call and its close button while a zoom is
 * still running, and checks where it settles. A closed popup can still be found, so popup() goes
 * on reporting its state.
 */
#include "game/mini_guess/ui_mini_guess.h"

#include "support/panel_fixture.h"
#include "ui/kit/stage.h"

namespace {

using namespace hall;

constexpr auto frame = "common/ui_mini_guess/gui.png", close_before_start = "common/ui_mini_guess/btn_close_2.png";

class MiniGuess : public test::PanelFixture {
protected:
    static UIMiniGuess* popup() { return ui::find_instance<UIMiniGuess>(); }
};

// The player's close and the server's offer are both final, however the zoom of the other one stands.
TEST_F(MiniGuess, ACloseOrAnOfferDuringAZoomHolds) {
    UIMiniGuess::ShowMiniGuess(100, 3, 10, 500);
    player.waits(0.05);
    player.tap(close_before_start);
    player.waits(0.5);
    ASSERT_TRUE(popup());
    EXPECT_EQ(popup()->state(), UIMiniGuess::State::closed);
    EXPECT_FALSE(player.sees(frame));

    UIMiniGuess::ShowMiniGuess(100, 3, 10, 500);
    player.waits(0.3);
    player.tap(close_before_start);
    // The offer follows the tap with no wait between, so the closing has only just begun; the 200
    // in the text proves that the newer offer counts.
    UIMiniGuess::ShowMiniGuess(200, 3, 10, 500);
    player.waits(0.5);
    EXPECT_EQ(popup()->state(), UIMiniGuess::State::shown);
    EXPECT_TRUE(player.sees(frame));
    EXPECT_TRUE(player.sees("参加小游戏需要一次性支付200金币，最多能参与3轮"));
}

}  // namespace
