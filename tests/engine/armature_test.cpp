/*
 * Plays small keyframe animations in a real scene and judges them by the colour of single pixels
 * in a screenshot. The fixture paints two bars into a temporary folder, and show() writes an
 * animation file there, loads it and puts it on the stage, where color_at() reads around its
 * position. Time passes only through player.waits() or is set by frame with gotoAndPause(). Log
 * lines are counted for broken files.
 */
#include "engine/animation/armature.h"

#include <gtest/gtest.h>

#include "engine/animation/keyframes.h"
#include "engine/render/image.h"
#include "support/paths.h"
#include "support/player.h"

namespace {

using namespace engine;

constexpr std::uint32_t red = 0xff0000, green = 0x00ff00, black = 0;

// Bars of 40 x 10: "slide" moves right and turns green half way, "turn" tilts clockwise and grows.
constexpr const char* bars = R"({"width": 200, "height": 100, "clips": [
    {"name": "slide", "duration": 1, "loop": true, "layers": [
        {"pictures": ["red.png", "green.png"], "picture": [[0, 0], [0.5, 1]], "x": [[0, 0], [1, 200]]}]},
    {"name": "turn", "duration": 1, "layers": [
        {"pictures": ["red.png"], "rotation": [[0, 0], [1, 45]], "scale": [[0, 1], [1, 3]]}]}]})";

// Members are built in the order written: the player must exist before it opens the stage, and the
// folder before the constructor saves pictures in it. Destruction runs backwards, so the folder
// outlives the player.
class Armatures : public testing::Test {
protected:
    Armatures() {
        Image{40, 10, std::vector<std::uint32_t>(400, 0xff000000 | red)}.save(folder / "red.png");
        Image{40, 10, std::vector<std::uint32_t>(400, 0xff000000 | green)}.save(folder / "green.png");
    }

    Armature* show(const std::string& name, const std::string& content) {
        test::write_file(folder / name, content);
        auto* armature = Armature::create(folder / name);
        armature->setPosition(middle);
        scene->addChild(armature);
        return armature;
    }

    // The offset is in scene units with y upwards. The mask removes alpha, which lets the result
    // be compared with the plain colours above.
    std::uint32_t color_at(Point offset) {
        const auto pixel = Director::instance().toPixel(middle + offset);
        return Director::instance().screenshot().at(static_cast<int>(pixel.x), static_cast<int>(pixel.y)) & 0xffffff;
    }

    const Point middle{300, 300};
    test::TempFolder folder;
    test::Player player;
    Scene* scene = player.opens_stage();
};

TEST_F(Armatures, PoseFollowsTheKeysAndFadesAsAWhole) {
    auto* armature = show("bars.json", bars);
    // Frames count sixty to the second: frame 15 is 0.25 s, which puts x at 50, and frame 45 puts
    // it at 150, after the change to green at 0.5 s. The bar is 40 wide, so at x = 50 it no longer
    // covers the middle.
    armature->gotoAndPause(15);
    EXPECT_EQ(color_at({50, 0}), red);
    EXPECT_EQ(color_at({0, 0}), black);
    armature->gotoAndPause(45);
    EXPECT_EQ(color_at({150, 0}), green);

    // The anchor moves from the centre to the corner of the 200 x 100 canvas, which shifts
    // everything by (100, 50): the bar at 150 is now found at 250. Half opacity over black leaves
    // a green value near 128.
    armature->setAnchorPoint(anchor::bottom_left);
    armature->setOpacity(128);
    EXPECT_NEAR(color_at({250, 50}) >> 8, 128, 2);
}

TEST_F(Armatures, LoopsStopsAndHoldsItsLastPose) {
    auto* armature = show("bars.json", bars);
    armature->playByIndex(0);
    player.waits(1.5);
    EXPECT_TRUE(armature->isPlaying());
    armature->stop();
    player.waits(0.3);
    // After 1.5 s the one-second loop is half way through its second round, at frame 30, and
    // waiting after stop() does not move it.
    EXPECT_NEAR(armature->getCurrentFrame(), 30, 3);

    armature->play("turn");
    player.waits(1.5);
    EXPECT_FALSE(armature->isPlaying());
    // At its end the bar is 120 x 30 and tilted by 45 degrees. The point lies about 49 from the
    // middle, inside the half length of 60 but beyond the 20 of an unscaled bar.
    EXPECT_EQ(color_at({35, -35}), red);
    EXPECT_EQ(color_at({35, 35}), black);

    armature->play("turn", Armature::Repeat::forever);
    player.expects_error("missing clip");
    // An unknown clip only logs an error; the endless "turn" goes on playing.
    armature->play("jump");
    player.waits(1.5);
    EXPECT_TRUE(armature->isPlaying());
}

TEST_F(Armatures, OwnersShareAFileUntilTheLastGoes) {
    // The second text is no animation, yet the second armature draws the red bar, because the
    // content loaded for the first is still in use.
    auto *first = show("bars.json", bars), *second = show("bars.json", "not read again");
    // A weak pointer, so that the test itself does not keep the content alive.
    const std::weak_ptr<const Keyframes> content = Keyframes::load(folder / "bars.json");
    first->removeFromParent();
    player.waits(0.1);
    EXPECT_EQ(color_at({0, 0}), red);
    second->removeFromParent();
    player.waits(0.1);
    EXPECT_TRUE(content.expired());
}

TEST_F(Armatures, ABadFileIsOneLogLine) {
    player.expects_error("animation");
    const auto clip = [](const std::string& body) { return R"({"width":1,"height":1,"clips":[{)" + body + "}]}"; };
    const auto layer = [&](const std::string& tracks) {
        return clip(R"("duration":1,"layers":[{"pictures":["red.png"],)" + tracks + "}]");
    };
    const auto repeated = [](const std::string& part, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += part;
        return text;
    };
    int count = 0;
    for (const auto& content :
         {std::string("{\"wid"), std::string("[1]"), std::string(5000, '['), clip(R"("duration":0)"),
          layer(R"("picture":[[0,1]])"), layer(R"("x":[[1,0],[0,0]])"), layer(R"("y":[["a"]])"),
          clip(R"("duration":1,"layers":[])" + std::string(5 << 20, ' ')),
          // More values than any animation holds, and values that a comment would hide from their count.
          layer(R"("x":[)" + repeated("[0,0],", 40000) + "[1,0]]"),
          layer(R"("x":[[0,0]] /*"*/, "y":[[0,0],[1,0]] /*\"*/)")}) {
        // A new name for each text keeps content shared under an earlier path from being used
        // again, and lets the log lines be counted separately.
        const auto name = "bad" + std::to_string(++count) + ".json";
        show(name, content)->playByIndex(0);
        // The file is shown twice and asked to move both times, but logs one line in all. create()
        // returns an armature that can be called even when its file is bad.
        show(name, content)->gotoAndPause(30);
        EXPECT_EQ(player.logged(name), 1) << content;
    }
    Armature::create("absent.json")->play("stand");
    EXPECT_EQ(player.logged("absent.json"), 1);
    EXPECT_EQ(color_at({0, 0}), black);
}

TEST_F(Armatures, PlaysWhatTheSkinBuilderWrites) {
    test::write_file(folder / "a.skin", "a.json 80 rect size=10 fill=00ff00 at=20,0 bob=30 time=2 clips=idle,bob");
    const auto command =
        "cd '" + folder.path() + "' && mkdir styles && '" + test::build_path("skin") + "' draw styles a.skin .";
    ASSERT_EQ(std::system(command.c_str()), 0);
    auto* armature = show("a.json", test::read_file(folder / "a.json"));
    armature->play("bob");
    player.waits(2.5);
    // The clip takes 2 s, so 2.5 s is a quarter into the second round, where the square from x =
    // 20 stands 30 higher.
    EXPECT_EQ(color_at({20, 30}), green);
}

}  // namespace
