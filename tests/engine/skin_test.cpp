/*
 * Runs the skin tool as a separate process in a temporary folder and checks the images it draws
 * and the complaints it writes. A test puts skin source into a file, lets the tool draw into
 * "out", then compares files or reads "errors". That file is rewritten by the next run, so read it
 * before running again.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "support/paths.h"

namespace {

using std::filesystem::exists;
using testing::HasSubstr;

class Skin : public testing::Test {
protected:
    bool run(const std::string& arguments) {
        // Arguments stay unquoted so that one string can carry several words. The names in them
        // are relative, which works because of the cd.
        const auto command =
            "cd '" + folder.path() + "' && '" + test::build_path("skin") + "' " + arguments + " 2>errors";
        return std::system(command.c_str()) == 0;
    }
    bool draw(const std::string& table) {
        test::write_file(folder / "a.skin", table);
        return run("draw '" + test::source_path("resources/skin/styles") + "' a.skin out");
    }
    std::string file(const std::string& name) { return test::read_file(folder / name); }

    test::TempFolder folder;
};

TEST_F(Skin, SeriesAndLocalStylesDrawWhatTheLongFormDraws) {
    ASSERT_TRUE(
        draw("style mine = button color=green\n"
             "in x\n"
             "b{1..2}.png 90x40 mine \"{是,否}{}\"\n"
             "long.png 90x40 button \"否2\"\n"
             "    color=green\n"))
        << file("errors");
    // The second item of the series fills {是,否}{} with 否 and 2, which is the label of long.png.
    EXPECT_EQ(file("out/x/b2.png"), file("out/x/long.png"));
    EXPECT_NE(file("out/x/b1.png"), file("out/x/b2.png"));
}

TEST_F(Skin, EveryDocumentedStyleDraws) {
    EXPECT_TRUE(draw(test::read_file(test::source_path("tools/skin/samples.skin")))) << file("errors");
}

TEST_F(Skin, AMistakeNamesItsLine) {
    const std::pair<const char*, const char*> mistakes[] = {
        {"a.png 9 buton", "unknown style buton"},  {"a.png 90 button colour=red", "unknown option colour"},
        {"a.png 9 rect fill=rde", "not a colour"}, {"a.png 0x9 rect", "size is out of range"},
        {"a.png 9 rect at=w/,0", "not a number"},  {"a{1..3}.png 9 rect fill={red,blue}", "should have 3 items"},
        {"a.png 9 again", "contains itself"},      {"a.mp3 1 bell \"H4\"", "unknown note"},
    };
    for (const auto& [line, complaint] : mistakes) {
        EXPECT_FALSE(draw(std::string("style again = again\n") + line)) << line;
        EXPECT_THAT(file("errors"), AllOf(HasSubstr("a.skin:2"), HasSubstr(complaint)));
    }
}

TEST_F(Skin, AFileBelongsToOneLineAndGoesWithIt) {
    ASSERT_TRUE(draw("{kept,dropped}.png 9 rect"));
    ASSERT_TRUE(run("claim list a.skin out"));
    test::write_file(folder / "b.skin", "\nkept.png 9 ellipse");
    EXPECT_FALSE(run("claim list a.skin out b.skin out"));
    EXPECT_THAT(file("errors"), AllOf(HasSubstr("a.skin:1"), HasSubstr("b.skin:2"), HasSubstr("kept.png")));

    EXPECT_TRUE(run("claim list b.skin out"));
    // b.skin was not drawn, so this is still the file a.skin made.
    EXPECT_TRUE(exists(folder / "out/kept.png"));
    EXPECT_FALSE(exists(folder / "out/dropped.png"));
}

}  // namespace
