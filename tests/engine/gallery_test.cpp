// Every widget in the skin, on one screen to look at.
#include <SDL.h>
#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/app/display.h"
#include "engine/scene/action.h"
#include "engine/scene/clipping_node.h"
#include "engine/widgets/bitmap_label.h"
#include "engine/widgets/button.h"
#include "engine/widgets/check_box.h"
#include "engine/widgets/edit_box.h"
#include "engine/widgets/page_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/table_view.h"
#include "support/paths.h"
#include "support/player.h"

using namespace engine;

namespace {

constexpr Color brown{149, 83, 40};

// Sets the position before the node joins its parent and hands the node back with its own type, so
// calls can be nested or go on with that type's setters.
template <class T>
T* put(Node* parent, T* node, Point position) {
    node->setPosition(position);
    parent->addChild(node);
    return node;
}

Label* caption(Node* parent, const std::string& text, Point position, int size = 22) {
    auto* label = put(parent, Label::create(text, size), position);
    label->setColor(brown);
    return label;
}

// Takes a rectangle by its corner but places the sprite by its centre: {96, 340, 256, 50} goes to
// (224, 365), the same point where add_controls puts the first edit box.
void plate(Node* parent, const std::string& file, Rect bounds) {
    put(parent, Sprite::createNineSlice(file, bounds.size()), bounds.centre());
}

void add_controls(Node* scene) {
    auto* ok = put(scene, Button::create("common_new/btn/btn_red_noimage.png"), {180, 510});
    put(ok, BitmapLabel::create("common/uimessage/wz_ch.fnt", "确定"), {0, 3});
    for (const int x : {360, 540}) {
        auto* button = put(scene, Button::create("common_new/btn/btn_green_noimage.png"), {x, 510});
        button->setTitleFontSize(24);
        button->setTitleText(x == 360 ? "开始游戏" : "暂不可用");
        button->setBright(x == 360);
    }
    for (const int x : {120, 290}) {
        auto* box = put(scene, CheckBox::create(), {x, 435});
        box->loadTextures("gallery/box.png", "", "gallery/tick.png");
        box->setSelectedState(x == 120);
        caption(scene, x == 120 ? "记住密码" : "自动登录", {x + 72, 435});
    }
    // x is the plate's left edge and x + 128 its middle. The first field stays empty to show its
    // placeholder, which ShowsEveryWidget looks for; the second holds text under the password
    // flag.
    for (const int x : {96, 366}) {
        plate(scene, "common_new/edit_back.png", {x, 340, 256, 50});
        auto* field = put(scene, EditBox::create({236, 50}), {x + 128, 365});
        field->setFontSize(22);
        field->setFontColor(brown);
        field->setPlaceHolder("请输入帐号");
        field->setInputFlag(InputFlag::password);
        if (x > 96) field->setText("secret");
    }
    auto* slider = put(scene, Slider::create(), {360, 290});
    slider->loadBarTexture("common_new/ui_bank/slider_back.png");
    slider->loadProgressBarTexture("common_new/ui_bank/slider.png");
    slider->loadBallTexture("common_new/ui_bank/btn_slider.png");
    slider->setScale9Enabled(true);
    slider->setSize({520, 60});
    slider->setPercent(60);
    // The tracks' middles are at (224, 232) and (494, 232), where the two kinds of progress bar
    // are laid over them.
    for (const int x : {96, 366}) plate(scene, "gallery/track.png", {x, 220, 256, 24});
    put(scene, LoadingBar::create("gallery/bar.png"), {224, 232})->setPercent(35);
    put(scene, ProgressTimer::create("gallery/bar.png"), {494, 232})->setPercentage(80);
}

void add_pictures(Node* scene) {
    auto* round = put(scene, ClippingNode::create(Sprite::create("common/goldrain/gold_frame_0.png")), {135, 140});
    round->getStencil()->setScale(1.4f);
    // Stencil parts fainter than half opaque do not count, so the portrait is cut to the visible
    // shape of the frame picture, not to its whole rectangle.
    round->setAlphaThreshold(0.5f);
    put(round, Sprite::create("common_new/girl_min.png"), {});
    put(scene, ImageView::create("common_new/boy_min.png"), {250, 140})->setRotation(12);
    auto* text = caption(scene, "欢迎来到游戏大厅！较长的文字会自动换行，English words stay whole.", {480, 140});
    // A height of zero leaves the height to the text, which wraps at 290.
    text->setTextAreaSize({290, 0});
    text->setTextHorizontalAlignment(HorizontalAlignment::centre);
}

void add_views(Node* scene) {
    // Each plate reaches 10 beyond its view at both sides, 12 below it and 8 above; the views
    // stand at y + 6.
    for (const int y : {90, 250, 410}) plate(scene, "common_new/uimessage/message_sback.png", {670, y - 6, 380, 146});
    // Rows are 36 high in a view of 126, so three and a half fit: from the top, rows 1 to 4 show
    // and row 5, which begins at 144, does not. ShowsEveryWidget relies on this.
    auto* table = put(scene, TableView::create({360, 126}, 36), {680, 416});
    table->setTopDown(true);
    // Clearing the cell first lets it be filled more than once without captions piling up. index
    // counts from 0, the shown rank from 1.
    table->setCellFiller([](Layout* cell, int index) {
        cell->removeAllChildren();
        caption(cell, "排行榜第 " + std::to_string(index + 1) + " 名", {180, 18});
    });
    table->reloadData(100);

    auto* pages = put(scene, PageView::create(), {680, 256});
    pages->setSize({360, 126});
    for (const char* title : {"第一页", "第二页 · 左右滑动翻页"}) {
        auto* page = Layout::create();
        caption(page, title, {180, 63}, 28);
        pages->addPage(page);
    }
    // Leaves the first page out of view, as ShowsEveryWidget expects.
    pages->jumpToPage(1);

    auto* strip = put(scene, ScrollView::create(), {680, 96});
    strip->setDirection(ScrollDirection::horizontal);
    strip->setSize({360, 126});
    // Wider than the view's 360, so there is something to scroll: the sixth picture is centred at
    // 55 + 5 * 104 = 575.
    strip->setInnerContainerSize({660, 0});
    for (int i = 0; i < 6; ++i) {
        put(strip, ImageView::create(i % 2 ? "common_new/boy_min.png" : "common_new/girl_min.png"), {55 + i * 104, 63});
    }
}

// Adds the nodes from back to front, since siblings of equal z are drawn in the order they were
// added. The scene stays running after the picture is saved, so a test can go on to animate it.
Image draw_gallery(test::Player& player, const std::string& name) {
    auto* scene = player.opens_stage();
    const Size size = visible_size();
    put(scene, Sprite::create("gallery/back.jpg"), size.centre())->setSize(size);
    plate(scene, "common_new/popus_back.png", {50, 40, size.width - 100, 550});
    put(put(scene, ImageView::create("common_new/title/titlebg.png"), {size.width / 2, 592}),
        ImageView::create("gallery/title.png"), {});
    put(scene, Button::create("common_new/popus_close.png"), {size.width - 60, 580});
    add_controls(scene);
    add_pictures(scene);
    add_views(scene);
    return player.saves_screen(name);
}

TEST(Gallery, ShowsEveryWidget) {
    test::Player player;
    draw_gallery(player, "gallery");
    for (const char* text : {"确定", "请输入帐号", "排行榜第 4 名", "第二页"}) EXPECT_TRUE(player.sees(text));
    EXPECT_FALSE(player.sees("排行榜第 5 名"));
    EXPECT_FALSE(player.sees("第一页"));
}

// On a graphics device the parts are clipped on the device, unlike the software renderer's.
TEST(Gallery, DrawnInPartsInAWindowLooksAsDrawnWhole) {
    if (!std::getenv("HALL_TEST_WINDOW")) GTEST_SKIP() << "needs a display: HALL_TEST_WINDOW=1 xvfb-run ./test";
    using namespace act;
    test::Player player;
    ASSERT_EQ(Display::instance().openWindow("Gallery", 1280, 720), std::nullopt);
    draw_gallery(player, "gallery_window");
    auto* scene = Director::instance().getRunningScene();
    auto* ok = player.find("确定");
    ASSERT_TRUE(ok);
    // Fractional distances put the edges between pixels, where a part redrawn too small would
    // leave a trace.
    ok->runAction(forever(sequence({move_by(0.5f, {37.3f, -11.6f}), move_by(0.5f, {-37.3f, 11.6f})})));
    auto* turning = put(scene, Sprite::create("common_new/boy_min.png"), {500, 300});
    // A full turn is not a multiple of 97 degrees, so each round starts from a new angle.
    turning->runAction(forever(spawn({rotate_by(1, 97), sequence({fade_to(0.4f, 60), fade_in(0.4f)})})));
    auto* growing = put(scene, Sprite::create("common_new/girl_min.png"), {800, 200});
    growing->runAction(forever(sequence({scale_to(0.6f, 1.7f, 0.8f), scale_to(0.6f, 1)})));
    player.compares_every_frame();
    player.waits(2);
    // The place the picture leaves has to be drawn again with what lay under it.
    turning->removeFromParent();
    player.waits(0.2);
    // A window that changes its size keeps no pixels of the old one.
    SDL_SetWindowSize(Display::instance().window(), 1000, 600);
    // The new size arrives as a window event, so events are pumped before each wait.
    for (int i = 0; i < 30; ++i) {
        SDL_PumpEvents();
        player.waits(1.0 / 60);
    }
    EXPECT_EQ(Display::instance().getFrameSize(), Size(1000, 600));
    EXPECT_GT(player.frames_drawn_in_parts(), 100);
}

TEST(Gallery, LooksTheSameInAWindow) {
    if (!std::getenv("HALL_TEST_WINDOW")) GTEST_SKIP() << "needs a display: HALL_TEST_WINDOW=1 xvfb-run ./test";
    Image pictures[2];
    // Each round has its own player, gone before the next begins. in_window doubles as the index:
    // 0 is offscreen, 1 the window.
    for (const bool in_window : {false, true}) {
        test::Player player;
        if (in_window) {
            ASSERT_EQ(Display::instance().openWindow("Gallery", 1280, 720), std::nullopt);
        }
        pictures[in_window] = draw_gallery(player, in_window ? "gallery_window" : "gallery_offscreen");
    }
    // Both pictures are read below within the size of the first, so unequal sizes must stop the
    // test here.
    ASSERT_EQ(pictures[0].width, pictures[1].width);
    ASSERT_EQ(pictures[0].height, pictures[1].height);
    // Edges may be filtered differently, which hardly moves the colour of a block of pixels; a missing or misplaced
    // widget moves it a lot.
    constexpr int block = 32;
    std::vector<std::string> different;
    // Blocks that would cross an edge are left out: at a height of 720 the last 16 rows are not
    // compared.
    for (int top = 0; top + block <= pictures[0].height; top += block) {
        for (int left = 0; left + block <= pictures[0].width; left += block) {
            int most = 0;
            for (const int shift : {0, 8, 16}) {
                int sum[2] = {};
                for (int y = top; y < top + block; ++y) {
                    for (int x = left; x < left + block; ++x) {
                        for (const int which : {0, 1})
                            sum[which] += static_cast<int>(pictures[which].at(x, y) >> shift & 255);
                    }
                }
                // Summing before subtracting lets lighter and darker pixels of a block cancel out.
                // The division drops the remainder: sums 13000 apart give 12, which passes, and
                // 13312 apart give 13, which does not.
                most = std::max(most, std::abs(sum[0] - sum[1]) / (block * block));
            }
            if (most > 12) different.push_back(std::to_string(left) + "," + std::to_string(top));
        }
    }
    EXPECT_THAT(different, testing::IsEmpty());
}

}  // namespace
