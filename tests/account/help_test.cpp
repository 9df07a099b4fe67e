/*
 * Builds a help panel from three pictures, checks how they are stacked and closes it with its
 * button.
 */
#include "account/settings/ui_help.h"
#include "engine/widgets/scroll_view.h"
#include "support/panel_fixture.h"

namespace hall {
namespace {

class Help : public test::PanelFixture {};

TEST_F(Help, StacksItsPicturesFromTheTop) {
    constexpr auto title = "common_new/help_title.png";
    // No panel has been created yet, so this call has nothing to show and must do no harm.
    UIHelp::ShowHelp(true);
    player.waits(0.1);
    EXPECT_FALSE(player.sees(title));

    auto* help = UIHelp::create();
    layer()->addChild(help);
    // 84, 610 and 100 high.
    const std::string pictures[] = {"common_new/luckwheel/shade_bg.png", "common_new/ui_money/redpack_bg.png",
                                    "common_new/ui_money/img_money.png"};
    for (const auto& picture : pictures) help->add_item(picture);
    UIHelp::ShowHelp(true);
    player.saves_screen("help");
    ASSERT_TRUE(player.sees(pictures[0]));
    const Node* list = player.find(pictures[0])->getParent();
    std::vector<float> places;
    for (const auto& picture : list->getChildren()) places.push_back(picture->getPositionY());
    // The heights add up to 794. Places count from the bottom: 794 - 84 = 710, then 710 - 610 =
    // 100, then 0 for the last.
    EXPECT_EQ(places, (std::vector<float>{710, 100, 0}));
    EXPECT_EQ(list->getSize().height, 794);

    player.tap("common_new/btn_close.png");
    EXPECT_FALSE(player.sees(title));
}

}  // namespace
}  // namespace hall
