/*
 * Shows and hides the private room panel in quick succession and checks that it ends up as the
 * later request asked.
 */
#include "lobby/private_room/ui_private_detail.h"

#include "core/protocol/game_auxi.h"
#include "support/panel_fixture.h"

namespace {

using namespace hall;

using PrivateDetail = test::PanelFixture;

// The last request wins, however soon after the first it comes.
TEST_F(PrivateDetail, ARequestDuringTheZoomTakesEffect) {
    const struct_enter_private_data room{.owner_name = "ann", .base_text = "底分10"};
    for (const bool second_shows : {true, false}) {
        UIPrivateDetail::ShowPrivateDetail(true, room);
        // Short enough to fall within the opening zoom, so the second request meets a panel still
        // in motion.
        player.waits(0.03);
        UIPrivateDetail::ShowPrivateDetail(second_shows, room);
        player.waits(0.5);
        EXPECT_EQ(player.sees("title_enter_room.png"), second_shows) << second_shows;
        // Closes the panel in either case, so the next round starts from the same state.
        UIPrivateDetail::ShowPrivateDetail(false, room);
        player.waits(0.5);
    }
    UIPrivateDetail::ShowPrivateDetail(true, room);
    EXPECT_TRUE(player.waits_for("底分10"));
}

}  // namespace
