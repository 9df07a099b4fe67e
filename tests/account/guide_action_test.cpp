/*
 * Shows the guide popup with various pictures and button kinds, answers it as a player would, and
 * checks which commands it sends. Pictures are written straight into the cache folder, so no
 * download takes part. A test that shows the popup more than once waits for it to go first, except
 * where a second show on top is the point.
 */
#include "account/guide/ui_guide_action.h"

#include <gmock/gmock.h>

#include "core/store/notifications.h"
#include "core/tools/json.h"
#include "engine/base/notification_center.h"
#include "engine/render/image.h"
#include "support/panel_fixture.h"
#include "support/paths.h"

namespace {

using namespace hall;
using testing::ElementsAre;

class GuidePopup : public test::PanelFixture {
protected:
    GuidePopup() {
        // An accepted popup posts its command as a notification, collected here; a cancelled one
        // adds nothing.
        const auto note = [this](const Notification& command) { commands.push_back(command.text); };
        NotificationCenter::instance().addObserver(notification::do_guide, {layer(), note});
    }

    // The pictures are in the cache already, as the downloads leave them.
    static std::string cached(const std::string& name) { return "http://operator/guide_img/" + name; }
    void cache(const std::string& name, const std::string& bytes) {
        test::write_file(folder / ("files/guide_img/" + name), bytes);
    }
    static void show(int kind, json_value::member extra = {"bg_url", ""}) {
        UIGuideAction::ShowGuideAction(
            json_value::object({{"command_str", "copy:x"}, {"btn_type", kind}, std::move(extra)}).compact());
    }

    std::vector<std::string> commands;
};

TEST_F(GuidePopup, AnOkPictureThatIsNoPictureGivesThePlainButton) {
    // The first 45 bytes begin as a real picture does but end too early to be one.
    const auto cut_short = test::read_file(test::build_path("resources/common_new/kong.png")).substr(0, 45);
    for (const auto& spoilt : {std::string("picture"), cut_short}) {
        cache("ok.png", spoilt);
        show(0, {"ok_url", cached("ok.png")});
        player.tap("确定");
        EXPECT_TRUE(player.waits_until_gone("确定"));
    }
    EXPECT_THAT(commands, ElementsAre("copy:x", "copy:x"));
}

TEST_F(GuidePopup, AnAnswerDuringTheOpeningZoomCountsAndCloses) {
    for (const auto* button : {"确定", "取消"}) {
        show(1);
        // A pause this short leaves the popup still growing, so the tap goes to where the button
        // is at that moment.
        player.waits(0.04);
        const auto* target = player.find(button);
        ASSERT_TRUE(target);
        player.tap_at(target->getWorldBounds().centre());
        EXPECT_TRUE(player.waits_until_gone(button));
    }
    // Two popups were closed but just one command came, the one from the confirming button.
    EXPECT_THAT(commands, ElementsAre("copy:x"));
}

TEST_F(GuidePopup, AnotherButtonKindLeavesTheButtonsAsTheyAre) {
    // Kind 0 shows the confirming button alone and kind 1 both. Showing kind 7 on top has to keep
    // whichever set was there.
    for (const auto& [first, cancel_shown] : {std::pair{0, false}, {1, true}}) {
        show(first);
        show(7);
        ASSERT_TRUE(player.waits_for("确定"));
        EXPECT_EQ(static_cast<bool>(player.find("取消")), cancel_shown) << first;
        player.tap("确定");
        EXPECT_TRUE(player.waits_until_gone("确定"));
    }
}

TEST_F(GuidePopup, ABackgroundLargerThanTheScreenKeepsTheButtonsOnIt) {
    // At 3000 by 2400 the picture is larger than the screen, so buttons placed by its edges alone
    // would fall outside.
    engine::Image huge{
        .width = 3000, .height = 2400, .pixels = std::vector<std::uint32_t>(std::size_t{3000} * 2400, 0xff204080)};
    ASSERT_TRUE(huge.save(folder / "files/guide_img/bg.png"));
    show(1, {"bg_url", cached("bg.png")});
    ASSERT_TRUE(player.waits_for("取消"));
    const engine::Rect screen{{}, engine::visible_size()};
    for (const auto* button : {"确定", "取消"})
        EXPECT_TRUE(screen.contains(player.find(button)->getWorldBounds().centre()));
    player.tap("取消");
    EXPECT_TRUE(player.waits_until_gone("取消"));
}

}  // namespace
