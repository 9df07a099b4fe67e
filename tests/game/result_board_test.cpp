/*
 * Opens the result board from a script and from C++, checks its ranking and closing, and examines
 * the picture made for sharing. The fixture switches the share module on; shares() fills a board
 * with equal rows, taps the share button and waits until the board is gone. The tests then look at
 * what the host received and whether the picture's file is still in the cache.
 */
#include "core/tools/tools.h"
#include "game/grade/ui_game_grade.h"
#include "support/panel_fixture.h"
#include "support/png_size.h"
#include "support/script_checks.h"

namespace test {
namespace {

using namespace hall;

class ResultBoard : public PanelFixture {
protected:
    ResultBoard() { store().module_mask = module_bit::share_wechat; }

    void shares(int rows) {
        UIGameGrade::ShowGameGrade({"012345", std::vector<struct_game_grade>(rows, {.score = 1, .name = "小安"})});
        player.tap("share_grade.png");
        EXPECT_TRUE(player.waits_until_gone("share_grade.png"));
    }

    bool picture_remains() const {
        return class_tools::file_exist(class_tools::get_cache_path() + "save_pic/" + host.device_id + ".png");
    }

    float height_of(const std::string& text) {
        EXPECT_TRUE(player.waits_for(text));
        const auto* node = player.find(text);
        return node ? node->getWorldBounds().centre().y : 0;
    }
};

TEST_F(ResultBoard, RanksAScriptsRowsAndKeepsThemWhenNoneCome) {
    class_tools::reset_script_engine();
    run_lua(R"(show_game_grade('{"room_code'))");
    player.waits(0.2);
    EXPECT_FALSE(player.sees("share_grade.png"));

    run_lua(R"(show_game_grade([[{"room_code": "012345", "grade_list": [{"grade": 10, "name": "first"},
        {"grade": -5, "name": "last"}, {"grade": 10, "name": "second"}, {"grade": 7.5, "name": "third"}]}]]))");
    player.waits(0.2);
    // Equal grades keep the order in which they came, so first stays above second.
    EXPECT_GT(height_of("first"), height_of("second"));
    EXPECT_GT(height_of("second"), height_of("third"));
    EXPECT_GT(height_of("+0"), height_of("-5"));

    player.tap("房间号：012345");
    player.waits(0.3);
    EXPECT_TRUE(player.sees("first"));
    player.tap_at({5, 5});
    EXPECT_TRUE(player.waits_until_gone("first"));
    player.waits(0.2);
    // An empty list brings the new room number but leaves the earlier rows in place.
    UIGameGrade::ShowGameGrade({"777777", {}});
    EXPECT_TRUE(player.waits_for("房间号：777777"));
    EXPECT_TRUE(player.sees("first"));
}

TEST_F(ResultBoard, ThePictureHoldsEveryRow) {
    // The picture is 234 high plus 60 a row, with room for at least four rows: 25 rows give 1734,
    // 6 give 594, and 2 still take 234 + 240 = 474.
    for (const auto& [rows, height] : {std::pair{25, 1734}, {6, 594}, {2, 474}}) {
        shares(rows);
        EXPECT_EQ(png_size(host.shared_picture), std::pair(794, height));
        EXPECT_FALSE(picture_remains());
        player.waits(0.2);
    }
}

TEST_F(ResultBoard, SaysWhyNothingWasShared) {
    host.lack("share_wechat_image");
    shares(3);
    EXPECT_TRUE(player.waits_for("微信分享接口调用失败，请重试..."));
    EXPECT_TRUE(picture_remains());

    store().module_mask = 0;
    player.waits(0.2);
    shares(3);
    EXPECT_TRUE(player.waits_for("温馨提示：请将战绩截图并分享给好友哦~"));
    // The failed share had left its picture, so this also shows that the old file was deleted.
    EXPECT_FALSE(picture_remains());
}

}  // namespace
}  // namespace test
