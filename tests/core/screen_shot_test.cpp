/*
 * Draws a red panel into a picture file and checks its path, its pixels and that the panel is back
 * at its position; failures must give an empty path.
 */
#include "core/tools/tools.h"
#include "engine/render/image.h"
#include "engine/widgets/layout.h"
#include "support/store_fixture.h"

using namespace hall;

namespace {

class ScreenShot : public test::StoreFixture {
protected:
    ScreenShot() {
        panel->setSize({40, 20});
        panel->setPosition({300, 200});
        panel->setBackgroundColor({255, 0, 0});
    }
    // The panel comes from create() and is never released by hand, so the pool is drained after
    // each test.
    ~ScreenShot() override { Ref::drainAutoreleasePool(); }

    Layout* panel = Layout::create();
};

TEST_F(ScreenShot, ANodeFillsItsPictureAndKeepsItsPlace) {
    panel->setAnchorPoint(anchor::centre);
    const auto path = class_tools::save_screen_shot(panel, 40, 20);
    EXPECT_EQ(path, folder / "save_pic/test-device-0001.png");
    const auto picture = Image::load(path);
    ASSERT_TRUE(picture);
    // Opaque red in every pixel, with alpha in the top byte.
    EXPECT_EQ(picture->pixels, std::vector<std::uint32_t>(std::size_t{40} * 20, 0xFFFF0000));
    EXPECT_EQ(panel->getPosition(), Point(300, 200));
}

TEST_F(ScreenShot, AFailureGivesNoPath) {
    EXPECT_EQ(class_tools::save_screen_shot(nullptr, 40, 20), "");
    EXPECT_EQ(class_tools::save_screen_shot(panel, 40, 20), "") << "anchored at its corner";
    panel->setAnchorPoint(anchor::centre);
    // A plain file now has the folder's name, so the picture cannot be written beneath it.
    test::write_file(folder / "save_pic", "a file is in the way");
    EXPECT_EQ(class_tools::save_screen_shot(panel, 40, 20), "");
}

}  // namespace
