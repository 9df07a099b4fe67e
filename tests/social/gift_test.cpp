/*
 * Launches gifts of several kinds on a layer and follows them from the staggered flight through
 * the burst to the empty layer.
 */
#include "social/gift/ui_gift_play.h"
#include "support/panel_fixture.h"
#include "ui/panel.h"

namespace test {
namespace {

class Gifts : public PanelFixture {};

TEST_F(Gifts, FlyOneAfterTheOtherBurstAndAreGone) {
    auto* layer = hall::ui::add(hall::ui::main_layer(), hall::UIGiftPlay::create());
    // Seven ids with three flights each would make 21 nodes; the 15 expected below mean that two
    // of the ids add nothing.
    for (int id = -1; id <= 5; ++id) layer->play_gift_times({100, 100 + id * 110}, {900, 100 + id * 110}, id, 3);
    EXPECT_EQ(layer->getChildren().size(), 15u);

    player.waits(0.3);
    EXPECT_EQ(player.find_all("gift/2/duration.png").size(), 2u);
    player.saves_screen("gifts");
    ASSERT_TRUE(player.waits_for("gift/4/end6.png"));
    // The burst sits at the target of id 4, whose height is 100 + 4 * 110 = 540.
    EXPECT_EQ(player.find("gift/4/end6.png")->getPosition(), engine::Point(900, 540));
    player.waits(1);
    EXPECT_TRUE(layer->getChildren().empty());
}

}  // namespace
}  // namespace test
