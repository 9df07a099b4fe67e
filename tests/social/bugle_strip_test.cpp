#include "social/bugle/ui_bugle.h"

#include "support/panel_fixture.h"
#include "ui/kit/layout.h"

namespace {

using namespace hall;

using BugleStrip = test::PanelFixture;

// However many bugles are asked for at once, the strip comes to the newest within a few minutes.
TEST_F(BugleStrip, AFloodGivesWayToTheNewest) {
    auto* strip = ui::add(layer(), UIBugle::create_under_top_bar());
    strip->play_bugle("第一条");
    strip->play_bugle("刷屏", 1'000'000'000);
    strip->play_bugle("最后一条");
    ASSERT_TRUE(player.waits_for("第一条"));
    bool newest_shown = false;
    for (int minute = 0; minute < 5 && !newest_shown; ++minute) {
        for (int second = 0; second < 60 && !newest_shown; ++second) {
            player.waits(1);
            newest_shown = player.find("最后一条") != nullptr;
        }
    }
    EXPECT_TRUE(newest_shown);
}

}  // namespace
