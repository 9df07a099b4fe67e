// The first game of docs/scripting.md, served from its folder as the page says, installed and played by taps.
#include <algorithm>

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

    testing::AssertionResult comes_back() {
        restart();
        return reaches_lobby();
    }

    static constexpr int game_id = 201;
};

TEST_F(FirstGame, ItsTileLeadsToItsTableWhereAHandIsPlayedAndALineOfChatShown) {
    ASSERT_TRUE(enters_lobby("ann"));
    player.tap("scene_room_new/btn_next.png");
    ASSERT_TRUE(player.waits_for("logo_new.png"));
    player.saves_screen("first_game_tile");
    player.tap("logo_new.png");
    player.tap("立即下载");
    ASSERT_TRUE(player.waits_for("准备"));
    EXPECT_TRUE(player.sees("小安"));
    EXPECT_TRUE(player.waits_for("入门场  底注 100"));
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

// Its button shows the hall's plain tile, as the server gave none, but the author learns why.
TEST_F(FirstGame, WithoutItsTileTheLogSaysWhatIsMissing) {
    sandbox.packages().remove(game_id, "logo_new.png");
    ASSERT_TRUE(enters_lobby("ann"));
    EXPECT_TRUE(player.waits_until([&] {
        return player.logged(
                   "package 201 has no tile: it lacks logo_new.png, and the hall's pictures lack "
                   "scene_room_new/logo_201.png (download: 22)") == 1;
    }));
    player.tap("scene_room_new/btn_next.png");
    EXPECT_TRUE(player.waits_for("scene_room_new/logo_stand_in.png"));
}

// The faults that an author makes, as the log tells of them: one line each, with the package, the file and the line.
TEST_F(FirstGame, ItsFaultsAreLoggedByPackageFileAndLine) {
    const auto main = *sandbox.packages().file(game_id, "main.lua");
    const auto line = std::to_string(std::ranges::count(main, '\n') + 1);
    const struct {
        std::string code, logged;
    } faults[] = {
        {"local broken = nil; broken()",
         "script error: package 201: main.lua:" + line + ": attempt to call local 'broken' (a nil value)"},
        {"Label:create({})", "script error: package 201: main.lua:" + line + ": error in function 'create'."},
        {"Sprite:create('nothing.png')",
         "missing or corrupt picture: nothing.png, asked for at package 201: main.lua:" + line},
        {"on_game_user_score = nil", "script error: package 201: there is no global function 'on_game_user_score'"},
    };
    for (int version = 2; const auto& fault : faults) {
        SCOPED_TRACE(fault.code);
        sandbox.packages().set_version(game_id, version++);
        sandbox.packages().put(game_id, "main.lua", main + fault.code + "\n");
        ASSERT_TRUE(version == 3 ? enters_lobby("ann") : comes_back());
        player.expects_error(fault.logged);
        player.tap("scene_room_new/btn_next.png");
        player.tap("logo_new.png");
        player.tap(version == 3 ? "立即下载" : "立即升级");
        ASSERT_TRUE(player.waits_for("准备"));
        player.tap("准备");
        ASSERT_TRUE(player.waits_for("停牌"));
        player.tap("停牌");
        ASSERT_TRUE(player.waits_for("赢了 200"));
        EXPECT_EQ(player.logged(fault.logged), 1);
        player.tap("离开");
        ASSERT_TRUE(player.waits_for("scene_room_new/btn_next.png"));
    }
}

// A file that does not load is one line, and every callback that it lacks goes unsaid. In the sandbox's setup the
// player sees it too.
TEST_F(FirstGame, AScriptThatDoesNotLoadIsOneLineAndInTheSandboxOnScreen) {
    sandbox.set_client_config("show_script_faults", "1");
    sandbox.packages().put(game_id, "main.lua", "x = = 1\n");
    const std::string fault = "package 201: main.lua:1: unexpected symbol near '='";
    player.expects_error(fault);
    ASSERT_TRUE(enters_lobby("ann"));
    player.tap("scene_room_new/btn_next.png");
    player.tap("logo_new.png");
    player.tap("立即下载");
    EXPECT_TRUE(player.waits_for("脚本错误：" + fault));
    player.saves_screen("script_fault");
    EXPECT_EQ(player.logged("script error"), 1);
    player.presses_back();
    EXPECT_TRUE(player.waits_for("scene_room_new/btn_next.png"));
    EXPECT_EQ(player.logged("script error"), 1);
}

// A callback that the game lacks is named once, however often the hall would call it: here once for each user at the
// table.
TEST_F(FirstGame, ACallbackThatItLacksIsNamedOnceAndInTheSandboxOnScreen) {
    sandbox.set_client_config("show_script_faults", "1");
    sandbox.packages().put(game_id, "main.lua",
                           *sandbox.packages().file(game_id, "main.lua") + "on_game_user_enter = nil\n");
    const std::string fault = "package 201: there is no global function 'on_game_user_enter'";
    player.expects_error(fault);
    ASSERT_TRUE(enters_lobby("ann"));
    player.tap("scene_room_new/btn_next.png");
    player.tap("logo_new.png");
    player.tap("立即下载");
    EXPECT_TRUE(player.waits_for("脚本错误：" + fault));
    // The mates' names come with their status, after each of them entered.
    ASSERT_TRUE(player.waits_for("清风"));
    ASSERT_TRUE(player.waits_for("小雨点"));
    EXPECT_EQ(player.logged(fault), 1);
}

}  // namespace
}  // namespace test
