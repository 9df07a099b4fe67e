/*
 * Uses a prop on a bare stage where no game runs, and checks that the player gets a hint while no
 * web request is left pending.
 */
#include "shop/props/prop_use.h"
#include "engine/io/http_client.h"
#include "support/panel_fixture.h"

namespace hall {
namespace {

using PropUse = test::PanelFixture;

TEST_F(PropUse, TheScoreResetOutsideAGameSendsNothingAndSaysWhereItWorks) {
    // With an address on file, an empty queue means that the use was refused and not that it had
    // nowhere to go.
    store().url_table.push_back({url_id::use_prop, "", "http://127.0.0.1:1/use?prop={PROPID}&param={PARAM}"});
    use_prop(layer(), fund_id::score_reset);
    EXPECT_EQ(HttpClient::instance().pendingCount(), 0u);
    EXPECT_TRUE(player.waits_for("该道具只能在游戏房间中使用..."));
}

}  // namespace
}  // namespace hall
