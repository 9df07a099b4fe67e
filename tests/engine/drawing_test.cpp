#include <sys/resource.h>

#include <cmath>

#include "engine/app/display.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/scene/action.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/sprite.h"
#include "engine/widgets/bitmap_label.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"
#include "support/paths.h"
#include "support/stage.h"

using namespace engine;

namespace {

constexpr std::uint32_t black = 0xff000000, red = 0xffff0000, green = 0xff00ff00, blue = 0xff0000ff;

class Drawing : public test::Stage {
protected:
    std::string picture(const std::string& name, int width, int height, std::uint32_t pixel) {
        EXPECT_TRUE(
            (Image{width, height, std::vector(static_cast<std::size_t>(width * height), pixel)}.save(folder / name)));
        return folder / name;
    }
    static Layout* block(Size size, Color color) {
        auto* layout = Layout::create();
        layout->setSize(size);
        layout->setBackgroundColor(color);
        return layout;
    }
    static std::uint32_t pixel_at(Point design) {
        const Point pixel = Director::instance().toPixel(design);
        return Director::instance().screenshot().at(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }

    test::TempFolder folder;
};

TEST_F(Drawing, ChildrenCountFromALayoutsCornerAndFromAPicturesAnchor) {
    auto* layout = place(block({200, 100}, {}), {500, 300});
    layout->setAnchorPoint(anchor::centre);
    EXPECT_EQ(place(Node::create(), {10, 10}, layout)->convertToWorldSpace({}), Point(410, 260));

    auto* image = place(ImageView::create(picture("a.png", 200, 100, red)), {500, 300});
    EXPECT_EQ(image->getWorldBounds(), Rect(400, 250, 200, 100));
    auto* child = place(Node::create(), {10, 10}, image);
    image->setAnchorPoint(anchor::left);
    image->setScale(2);
    EXPECT_EQ(child->convertToWorldSpace({}), Point(520, 320));
    EXPECT_EQ(image->getWorldBounds(), Rect(500, 200, 400, 200));
}

TEST_F(Drawing, OrderIsZThenAgeAndOpacityDoesNotCascade) {
    auto* parent = place(block({100, 100}, {255, 0, 0}), {});
    auto* older = place(block({200, 100}, {0, 255, 0}), {}, parent);
    auto* younger = place(block({200, 100}, {0, 0, 255}), {}, parent);
    EXPECT_EQ(pixel_at({50, 50}), blue);
    younger->setZOrder(-1);
    EXPECT_EQ(pixel_at({50, 50}), green);
    older->setZOrder(-1);
    EXPECT_EQ(pixel_at({50, 50}), red);
    EXPECT_EQ(pixel_at({150, 50}), blue);
    parent->setOpacity(0);
    EXPECT_EQ(pixel_at({50, 50}), blue);
    parent->setClippingEnabled(true);
    EXPECT_EQ(pixel_at({150, 50}), black);
}

TEST_F(Drawing, SizesFollowPicturesAndTextsOffStage) {
    auto* image = ImageView::create(picture("a.png", 30, 20, red));
    image->loadTexture(picture("a.png", 40, 10, red));
    EXPECT_EQ(image->getSize(), Size(40, 10));
    image->setScale9Enabled(true);
    image->setSize({300, 200});
    image->loadTexture(picture("b.png", 9, 9, red));
    EXPECT_EQ(image->getSize(), Size(300, 200));
    EXPECT_TRUE(Button::create(folder / "b.png")->getChildren().empty());

    auto* label = Label::create("金币不足，请充值", 20);
    EXPECT_EQ(label->getSize(), Size(160, 24));
    label->setTextAreaSize({80, 0});
    EXPECT_EQ(label->getSize(), Size(80, 72));  // the comma takes its neighbour along to the second line

    // Centred lines are evened out, and broken after a comma where one lies between even and full lines.
    for (const auto& [text, size, width, expected] : {std::tuple{"您的金币不足了", 20, 120, Size(80, 48)},
                                                      {"您还没有下载该游戏，是否立即下载？", 25, 380, Size(250, 60)}}) {
        auto* centred = Label::create(text, size);
        centred->setTextAreaSize({static_cast<float>(width), 0});
        centred->setTextHorizontalAlignment(HorizontalAlignment::centre);
        EXPECT_EQ(centred->getTextSize(), expected) << text;
    }
}

TEST_F(Drawing, NestedStencilsShowOnlyWhatIsInsideBoth) {
    auto* holes = Node::create();
    place(Sprite::create(picture("hole.png", 100, 100, black)), {200, 100}, holes);
    place(Sprite::create(picture("faint.png", 50, 50, 0x40000000)), {50, 100}, holes);
    auto* outer = place(ClippingNode::create(block({200, 200}, {})), {});
    auto* inner = place(ClippingNode::create(holes), {}, outer);
    inner->setAlphaThreshold(0.5f);
    place(block({400, 400}, {0, 255, 0}), {}, inner);

    for (const bool inverted : {false, true}) {
        inner->setInverted(inverted);
        EXPECT_EQ(pixel_at({175, 100}), inverted ? black : green);
        EXPECT_EQ(pixel_at({50, 100}), inverted ? green : black);
        EXPECT_EQ(pixel_at({225, 100}), black);
    }
}

TEST_F(Drawing, ARenderTextureSavesANodeTheRightWayUp) {
    auto* board = block({40, 30}, {255, 0, 0});
    place(block({10, 10}, {0, 0, 255}), {}, board);
    auto* texture = RenderTexture::create(50, 30);
    texture->render(board);
    ASSERT_TRUE(texture->saveToFileCustom(folder / "board.png"));
    const auto saved = Image::load(folder / "board.png").value();
    EXPECT_EQ(std::tuple(saved.at(2, 27), saved.at(2, 2), saved.at(45, 2) >> 24), std::tuple(blue, red, 0u));
}

TEST_F(Drawing, APictureThatClaimsAHugeSizeTakesNoMemory) {
    using namespace std::string_literals;
    const auto peak_kilobytes = [] {
        rusage usage;
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    };
    auto png = test::read_file(picture("head.png", 64, 64, red));
    auto jpeg = test::read_file(picture("head.jpg", 64, 64, red));
    ASSERT_TRUE(Image::load(folder / "head.png") && Image::load(folder / "head.jpg"));

    // 16384 x 16384; the PNG's header ends with its checksum.
    png.replace(16, 17, "\0\0\x40\0\0\0\x40\0\x08\x06\0\0\0\xa9\xc8\x10\x84"s);
    jpeg.replace(jpeg.find("\xff\xc0") + 5, 4, "\x40\0\x40\0"s);
    const auto before = peak_kilobytes();
    for (const auto& bytes : {png, jpeg}) {
        test::write_file(folder / "huge", bytes);
        EXPECT_FALSE(Image::load(folder / "huge"));
    }
    EXPECT_LT(peak_kilobytes() - before, 100'000);
}

TEST_F(Drawing, APictureThatEndsInsideAChunkIsRefused) {
    using namespace std::string_literals;
    const auto whole = test::read_file(picture("whole.png", 64, 64, red));
    constexpr std::size_t signature_and_header = 33;
    for (const auto& cut :
         {whole.substr(0, signature_and_header) + "\0\0\0\x06bKGD\0"s, whole.substr(0, whole.size() - 1)})
        EXPECT_FALSE(Image::decode(cut));
    EXPECT_TRUE(Image::decode(whole));
}

// Only where a picture's texels are not clear is it drawn again when it changes, however it is turned, mirrored or
// scaled; one that is clear all over changes nothing.
TEST_F(Drawing, APictureIsDrawnAgainOnlyWhereItShowsAnything) {
    using namespace act;
    Image corner{40, 30, std::vector<std::uint32_t>(std::size_t{40} * 30, 0)};
    for (int y = 3; y < 11; ++y) {
        for (int x = 27; x < 37; ++x) corner.pixels[y * 40 + x] = 0xc0ff8000 + static_cast<std::uint32_t>(x * y);
    }
    ASSERT_TRUE(corner.save(folder / "corner.png"));
    place(ImageView::create(picture("back.png", 8, 8, 0xff204060)), {640, 360})->setScale(100);
    auto* turning = place(Sprite::create(folder / "corner.png"), {400, 300});
    turning->setFlipX(true);
    turning->runAction(forever(spawn({rotate_by(1, 97), sequence({scale_to(0.5f, 3.5f, 2), scale_to(0.5f, 1.5f)})})));
    auto* sliding = place(Sprite::create(folder / "corner.png"), {800, 300});
    sliding->setFlipY(true);
    sliding->runAction(forever(sequence({move_by(0.4f, {23.7f, 9.2f}), scale_to(0.4f, 2.6f), scale_to(0.4f, 1)})));
    player.compares_every_frame();
    player.waits(1.5);
    EXPECT_GT(player.frames_drawn_in_parts(), 60);

    turning->stopAllActions();
    sliding->stopAllActions();
    auto* clear = place(Sprite::create(picture("clear.png", 50, 50, 0)), {600, 500});
    clear->runAction(forever(sequence({fade_to(0.2f, 90), scale_to(0.2f, 3), fade_in(0.2f)})));
    for (int frame = 0; frame < 30; ++frame) {
        player.waits(1.0 / 60);
        EXPECT_EQ(Display::instance().renderer().lastDrawnShare(), 0) << frame;
    }
}

// What overdraw is counted from: the ground and every picture within the frame, a turned one by its turned outline.
TEST_F(Drawing, AFrameCountsThePixelsItDraws) {
    auto& renderer = Display::instance().renderer();
    renderer.setDrawsWhole(true);
    const Size design = Director::instance().getVisibleSize(), frame = renderer.outputSize();
    place(ImageView::create(picture("back.png", 8, 8, 0xff204060)), design.centre())->setScale(500);
    place(Sprite::create(picture("square.png", 100, 100, 0xffff0000)), design.centre())->setRotation(45);
    // Half of one lies beyond the left edge, and three quarters of the other, turned, beyond a corner.
    auto& director = Director::instance();
    place(Sprite::create(folder / "square.png"), director.toDesign({0, frame.height / 2}))->setRotation(30);
    place(Sprite::create(folder / "square.png"), director.toDesign({frame.width, 0}))->setRotation(-60);
    director.draw();
    // The design fills the frame, to within a pixel that rounds away; the ground is drawn under it.
    const double ground = frame.width * frame.height, square = 100 * 100 * renderer.scale() * renderer.scale();
    EXPECT_NEAR(renderer.lastDrawnPixels(), ground + ground + square * 1.75, 1);
    renderer.setDrawsWhole(false);
}

// On the graphics library a picture that a later opaque one wholly paints over is left out, and so is all that lies
// under the inside of a large opaque picture; every frame looks as it does drawn whole with every picture: one half
// clear stays under the sliding cover, another comes and goes.
TEST_F(Drawing, WhatAnOpaquePictureCoversIsLeftOutInAWindow) {
    if (!std::getenv("HALL_TEST_WINDOW")) GTEST_SKIP() << "needs a display: HALL_TEST_WINDOW=1 xvfb-run ./test";
    using namespace act;
    ASSERT_EQ(Display::instance().openWindow("Drawing", 1280, 720), std::nullopt);
    const Size design = Director::instance().getVisibleSize();
    place(ImageView::create(picture("back.png", 8, 8, 0xff204060)), design.centre())->setScale(500);
    place(Sprite::create(picture("half.png", 40, 40, 0x80ff0000)), {300, 300});
    auto* passing = place(Sprite::create(folder / "half.png"), {620, 300});
    auto* cover = place(Sprite::create(picture("cover.png", 300, 200, 0xff0000ff)), {300, 300});

    auto& renderer = Display::instance().renderer();
    renderer.setDrawsWhole(true);
    Director::instance().draw();
    renderer.setDrawsWhole(false);
    const Size frame = renderer.outputSize();
    const float scale = renderer.scale();
    const double ground = frame.width * frame.height, half = 40 * 40 * scale * scale;
    // Inside the cover, less a texel and a pixel at each edge, neither the ground nor the back is drawn.
    const double inner_width = 298 * scale, inner_height = 198 * scale;
    EXPECT_NEAR(renderer.lastDrawnPixels(),
                2 * ground + 300 * 200 * scale * scale + half - 2 * inner_width * inner_height,
                4 * (inner_width + inner_height));

    cover->runAction(forever(sequence({move_by(0.5f, {27.3f, 11.6f}), move_by(0.5f, {-27.3f, -11.6f})})));
    passing->runAction(forever(sequence({move_by(0.4f, {-260, 0}), move_by(0.4f, {260, 0})})));
    player.compares_every_frame();
    player.waits(2);
    EXPECT_GT(player.frames_drawn_in_parts(), 60);
}

// A picture turning under a still opaque one, over a dimmed back in which a small light pulses, as a popup's turning
// rays over the lobby: each frame draws the ring that the opaque one leaves, from the kept back, and little more.
TEST_F(Drawing, ATurningPictureUnderAStillOneDrawsOnlyTheRingFromTheKeptBackInAWindow) {
    if (!std::getenv("HALL_TEST_WINDOW")) GTEST_SKIP() << "needs a display: HALL_TEST_WINDOW=1 xvfb-run ./test";
    using namespace act;
    ASSERT_EQ(Display::instance().openWindow("Drawing", 1280, 720), std::nullopt);
    constexpr int side = 300, disc = 240;
    Image rays{side, side, std::vector<std::uint32_t>(std::size_t{side} * side, 0)};
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int dx = x - side / 2, dy = y - side / 2;
            if (dx * dx + dy * dy < side * side / 4)
                rays.pixels[y * side + x] = 0x80c0a000 + ((x / 10 + y / 10) % 2) * 0x40;
        }
    }
    ASSERT_TRUE(rays.save(folder / "rays.png"));
    const Size design = Director::instance().getVisibleSize();
    place(ImageView::create(picture("back.png", 8, 8, 0xff204060)), design.centre())->setScale(500);
    auto* light = place(Sprite::create(picture("light.png", 30, 30, 0xc0ffffff)), {60, 60});
    light->runAction(forever(sequence({fade_to(0.3f, 40), fade_to(0.3f, 255)})));
    place(ImageView::create(picture("dim.png", 8, 8, 0x80000000)), design.centre())->setScale(500);
    auto* turning = place(Sprite::create(folder / "rays.png"), {640, 360});
    turning->runAction(forever(rotate_by(10, 360)));
    place(Sprite::create(picture("disc.png", disc, disc, 0xffe0c040)), {640, 360});

    auto& renderer = Display::instance().renderer();
    player.compares_every_frame();
    player.waits(1.5);
    double drawn = 0;
    constexpr int frames = 20;
    for (int frame = 0; frame < frames; ++frame) {
        player.waits(1.0 / 60);
        drawn += renderer.lastDrawnPixels();
    }
    const float scale = renderer.scale();
    const double ring = std::pow((side + 4) * scale, 2) - std::pow((disc - 2) * scale, 2);
    // The kept back, the turning picture and the still one's edge; not the dim or the back again, nor what lies
    // under the still one.
    EXPECT_LT(drawn / frames, 2.5 * ring) << drawn / frames / ring;
    EXPECT_GT(drawn / frames, ring);
}

TEST_F(Drawing, BadInputIsLoggedOnceAndDrawsNothing) {
    test::write_file(folder / "corrupt.png", test::read_file(picture("whole.png", 64, 64, red)).substr(0, 60));
    test::write_file(folder / "corrupt.fnt", "common lineHeight=x\nchar id=65");
    // More glyphs than any font holds, each of which would be kept.
    picture("page.png", 8, 8, red);
    std::string huge = "common lineHeight=20\npage id=0 file=\"page.png\"\n";
    for (int id = 0; id < 70000; ++id) huge += "char id=" + std::to_string(id) + " x=0 y=0 width=8 height=8\n";
    test::write_file(folder / "huge.fnt", huge);
    for (int round = 0; round < 2; ++round) {
        for (const auto& file : {std::string("missing.png"), folder / "corrupt.png"}) place(Button::create(file), {});
        for (const auto& file : {std::string("missing.fnt"), folder / "corrupt.fnt", folder / "huge.fnt"})
            place(BitmapLabel::create(file, "A"), {});
    }
    place(Label::create("a\xff", 20), {300, 300});
    place(Sprite::createNineSlice(folder / "whole.png", {0, 0}), {});
    EXPECT_FALSE(RenderTexture::create(0, 0));
    EXPECT_EQ(pixel_at({1, 1}), black);
    for (const char* line :
         {"missing.png", "corrupt.png", "missing.fnt", "corrupt.fnt", "huge.fnt", "UTF-8", "0 x 0"}) {
        player.expects_error(line);
        EXPECT_EQ(player.logged(line), 1) << line;
    }
}

}  // namespace
