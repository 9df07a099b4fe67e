#include "lobby/private_room/ui_private_detail.h"

#include "core/protocol/game_auxi.h"
#include "support/panel_fixture.h"

namespace {

using namespace hall;

using PrivateDetail = test::PanelFixture;

TEST_F(PrivateDetail, ARequestDuringTheZoomLeavesThePopupClosed) {
    const struct_enter_private_data room{.owner_name = "ann", .base_text = "底分10"};
    for (const bool second_shows : {true, false}) {
        UIPrivateDetail::ShowPrivateDetail(true, room);
        player.waits(0.03);
        UIPrivateDetail::ShowPrivateDetail(second_shows, room);
        EXPECT_TRUE(player.waits_until_gone("title_enter_room.png")) << second_shows;
        player.waits(0.5);
        EXPECT_FALSE(player.sees("title_enter_room.png"));
    }
    UIPrivateDetail::ShowPrivateDetail(true, room);
    EXPECT_TRUE(player.waits_for("底分10"));
}

}  // namespace
