// The hall draws a frame again only where it changed: every frame of a player's way through it must look exactly as
// the same frame drawn whole.
#include "core/store/global_data.h"
#include "core/store/masks.h"
#include "engine/app/display.h"
#include "journey/steps.h"
#include "support/game_journey.h"

namespace test {
namespace {

class Frames : public GameJourney {
protected:
    void goes_from_the_logon_through_a_hand();
};

TEST_F(Frames, DrawnInPartsLookAsDrawnWholeFromTheLogonThroughAHand) { goes_from_the_logon_through_a_hand(); }

// A window on the graphics library keeps its own pixels between frames, and is shown a rectangle at a time.
TEST_F(Frames, DrawnInPartsInAWindowLookAsDrawnWholeFromTheLogonThroughAHand) {
    if (!std::getenv("HALL_TEST_WINDOW")) GTEST_SKIP() << "needs a display: HALL_TEST_WINDOW=1 xvfb-run ./test";
    ASSERT_EQ(engine::Display::instance().openWindow("Frames", 800, 450), std::nullopt);
    goes_from_the_logon_through_a_hand();
}

void Frames::goes_from_the_logon_through_a_hand() {
    with_daily_popups(hall::module_bit::daily_luck_wheel);
    first_chair_wins();
    player.compares_every_frame();
    // A size that is no whole multiple of the design puts the edges between pixels.
    start(800, 450);
    player.waits(1);
    player.tap("scene_logon_new/btn_tourist.png");
    ASSERT_TRUE(reaches_lobby());
    ASSERT_TRUE(player.waits_for("event/btn_spin.png"));
    player.waits(1);
    player.tap("event/btn_close.png");
    ASSERT_TRUE(player.waits_until([] { return !store().get_luckwheel_frame(); }));
    player.waits(2);

    player.tap("scene_room_new/btn_shop.png");
    player.waits(1);
    closes_popup(player);
    player.waits(1);

    ASSERT_TRUE(takes_seat());
    ASSERT_TRUE(starts_hand());
    ASSERT_TRUE(finishes_hand());
    EXPECT_TRUE(player.sees("result_win.png"));
    player.tap("btn_leave.png");
    ASSERT_TRUE(reaches_lobby());
    player.waits(1);

    EXPECT_GT(player.compared_frames(), 600);
    // Many frames change in a few places only, and those are what this is about.
    EXPECT_GT(player.frames_drawn_in_parts(), 100);
}

}  // namespace
}  // namespace test
