// The first game of docs/scripting.md, served from its folder as the page says, installed and played by taps.
#include "core/store/global_data.h"
#include "support/journey.h"
#include "support/paths.h"

namespace test {
namespace {

class FirstGame : public Journey {
protected:
    void SetUp() override {
        ASSERT_EQ(sandbox.packages().serve(source_path("docs/examples/first_game")), game_id);
        // Chair 0 is dealt 21, the others 19 and 18.
        sandbox.configure([](Configuration& config) { config.tables.top_cards = {1, 26, 36, 9, 50, 21}; });
    }

    static constexpr int game_id = 201;
};

TEST_F(FirstGame, ItsTileLeadsToItsTableWhereAHandIsPlayedAndALineOfChatShown) {
    ASSERT_TRUE(enters_lobby("ann"));
    player.tap("scene_room_new/btn_next.png");
    player.tap("logo_new.png");
    player.tap("立即下载");
    ASSERT_TRUE(player.waits_for("准备"));
    EXPECT_TRUE(player.sees("小安"));
    player.saves_screen("first_game");

    player.tap("准备");
    ASSERT_TRUE(player.waits_for("停牌"));
    player.tap("停牌");
    EXPECT_TRUE(player.waits_for("赢了 200"));
    EXPECT_EQ(sandbox.ledger().user(ann_id).gold, 100200);
    player.saves_screen("first_game_result");

    player.tap("聊天");
    player.tap("再来一局");
    EXPECT_TRUE(player.waits_for("小安：再来一局"));
}

// Its button stays without a picture, as the server gave none, but the author learns why.
TEST_F(FirstGame, WithoutItsTileTheLogSaysWhatIsMissing) {
    sandbox.packages().remove(game_id, "logo_new.png");
    ASSERT_TRUE(enters_lobby("ann"));
    EXPECT_TRUE(player.waits_until([&] {
        return player.logged("package 201 has no tile: it lacks logo_new.png, and the hall's pictures lack "
                             "scene_room_new/logo_201.png") == 1;
    }));
}

}  // namespace
}  // namespace test
