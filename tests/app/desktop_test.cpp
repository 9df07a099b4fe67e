/*
 * Drives the desktop host as its window would: made-up SDL events go through the window loop, and
 * the tests look at the dialogs, files and director state that follow. The fixture prepares the
 * game in a temporary data folder and keeps one host set from before the start until after the
 * stop. Two groups at the end need no fixture: one checks that sound leaves the process its
 * signals, the other how the command line is read.
 */
#include <SDL.h>
#include <gmock/gmock.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <thread>

#include "app/lifecycle.h"
#include "core/tools/tools.h"
#include "desktop/desktop_host.h"
#include "desktop/options.h"
#include "desktop/window_loop.h"
#include "engine/app/director.h"
#include "engine/audio/audio.h"
#include "engine/base/wakeup.h"
#include "engine/widgets/edit_box.h"
#include "support/paths.h"
#include "support/player.h"

namespace {

using namespace desktop;
using namespace hall;
using testing::ElementsAre;
namespace fs = std::filesystem;

class Desktop : public testing::Test {
protected:
    void SetUp() override {
        set_host(&host);
        ASSERT_EQ(lifecycle::prepare(test::build_path("resources"), data.path()), "");
        lifecycle::init_renderer(1280, 720);
        Director::instance().replaceScene(Scene::create());
        // One frame is run so that a test starts with the scene already on the stage.
        Director::instance().runFrame();
    }
    void TearDown() override {
        lifecycle::stop();
        set_host(nullptr);
    }

    void send(const SDL_Event& event) {
        loop.handle(event);
        // The update follows each event, so what the event set off can be dealt with before the
        // test looks.
        class_tools::on_update();
    }
    void press(SDL_Keycode key) { send({.key = {.type = SDL_KEYDOWN, .keysym = {.sym = key}}}); }
    void window(SDL_WindowEventID id) { send({.window = {.type = SDL_WINDOWEVENT, .event = Uint8(id)}}); }

    void click(const std::string& text) {
        const auto* node = player.find(text);
        ASSERT_TRUE(node) << text;
        // Mouse events carry window pixels, while nodes have places in the scene's own units.
        const auto at = Director::instance().toPixel(node->getWorldBounds().centre());
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            send({.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = int(at.x), .y = int(at.y)}});
        }
    }

    // The name goes into each answer, so the list of what was heard tells which box answered and
    // how.
    void ask(const std::string& name, int type) {
        class_tools::show_messagebox(
            "点击确定后将退出游戏，是否要关闭？", "提示", type, [=, this] { heard.push_back(name + " ok"); },
            [=, this] { heard.push_back(name + " cancel"); });
    }

    test::TempFolder data;
    DesktopHost host{data.path()};
    test::Player player;
    WindowLoop loop;
    std::vector<std::string> heard;
};

TEST_F(Desktop, TheLatestMessageBoxAnswersToMouseAndKeys) {
    // This box is replaced before anyone answers it, and neither of its answers may be heard.
    ask("replaced", 0);
    ask("mouse", 1);
    player.saves_screen("desktop_message_box");
    click("确定");
    // One answer leaves no box at all, so the replaced one was not waiting underneath.
    EXPECT_FALSE(Dialog::topmost());
    ask("mouse", 1);
    click("取消");
    ask("escape", 1);
    press(SDLK_ESCAPE);
    // Escape cancels a box of type 1, but at type 0 it counts as the confirming answer.
    ask("escape", 0);
    press(SDLK_ESCAPE);
    ask("enter", 1);
    press(SDLK_RETURN);
    EXPECT_THAT(heard, ElementsAre("mouse ok", "mouse cancel", "escape cancel", "escape ok", "enter ok"));
}

TEST_F(Desktop, AHeadPictureIsTheMiddleOfTheChosenOne) {
    constexpr std::uint32_t red = 0xFFFF0000, blue = 0xFF0000FF;
    Image wide{900, 300};
    // Three columns of 300: pixel 1250 is at x 350 of its row, 350 / 300 gives 1, so it is red.
    // Just the middle square is red.
    for (int i = 0; i < 900 * 300; ++i) wide.pixels.push_back(i % 900 / 300 == 1 ? red : blue);
    ASSERT_TRUE(wide.save(data / "wide.png"));
    std::string path;
    ASSERT_TRUE(class_tools::create_custom_image(240, 240, [&](int, const std::string& saved) { path = saved; }));

    click("图片路径");
    // The trailing letter is there for the backspace to take away; what remains is a path to no
    // picture.
    send({.text = {.type = SDL_TEXTINPUT, .text = "/没有x"}});
    press(SDLK_BACKSPACE);
    ASSERT_TRUE(EditBox::focused());
    EXPECT_EQ(EditBox::focused()->getText(), "/没有");
    player.saves_screen("desktop_head_picture");
    click("确定");
    ASSERT_TRUE(Dialog::topmost()) << "an unreadable picture asks again";
    // SDL leaves it to the receiver to free the name of a dropped file, so the event needs a copy
    // from SDL's own allocator.
    send({.drop = {.type = SDL_DROPFILE, .file = SDL_strdup((data / "wide.png").c_str())}});

    const auto head = Image::load(path);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->width, 240);
    // A cut that was off centre would bring blue pixels in from the columns beside the middle.
    EXPECT_EQ(head->pixels, std::vector(std::size_t{240} * 240, red));
}

TEST_F(Desktop, MinimisingIsTheBackgroundAndClosingTheEnd) {
    window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_FALSE(Director::instance().isAnimating());
    window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(Director::instance().isAnimating());
    send({.type = SDL_QUIT});
    EXPECT_TRUE(Director::instance().hasEnded());
}

// The player's clock stands still here, so the pump's own time never comes: only news can fire it. The loop's frames
// come further and further apart then, so a few of them are patience enough.
TEST_F(Desktop, NewsFromAWorkerIsTakenBetweenFrames) {
    constexpr int most_frames = 30;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    auto& director = Director::instance();
    // The worker reads this count while the loop raises it, so it has to be atomic.
    std::atomic<int> frames = 0;
    bool taken = false;
    director.getRunningScene()->schedulePump("pump", 0.01f, [&] {
        taken = true;
        director.end();
    });
    // If the news is never taken, the loop still ends after 30 frames and the test fails instead
    // of hanging.
    director.getRunningScene()->schedule("frame", 0, [&] {
        if (++frames == most_frames) director.end();
    });
    // The worker waits for the first frame, so its wake-up reaches a loop that is already running.
    // It is declared last and so joined before the variables it uses go away.
    const std::jthread worker([&] {
        while (frames == 0) std::this_thread::yield();
        engine::wake_main_loop();
    });
    loop.run();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    EXPECT_TRUE(taken);
    // Ending below the limit shows that the pump ended the loop, not the frame count.
    EXPECT_LT(frames, most_frames);
}

TEST_F(Desktop, TheKeyAndTheDeviceIdArePrivateAndBelongToTheDataFolder) {
    const test::TempFolder elsewhere;
    // Two hosts on one folder have to agree on key and id, and a host on another folder has to
    // differ in both.
    DesktopHost same(data.path()), other(elsewhere.path());
    EXPECT_EQ(host.get_storage_key().size(), class_host::storage_key_size);
    EXPECT_EQ(host.get_storage_key(), same.get_storage_key());
    EXPECT_NE(host.get_storage_key(), other.get_storage_key());
    EXPECT_EQ(host.get_device_id(), same.get_device_id());
    EXPECT_NE(host.get_device_id(), other.get_device_id());
    EXPECT_EQ(fs::status(data / "storage.key").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Desktop, OnlyWebLinksAreOpenedAndNoShellReadsThem) {
    // The script writes each argument it gets, followed by a bar, to a log beside itself. A link
    // that a shell had split or expanded would look different there.
    test::write_file(data / "xdg-open", "#!/bin/sh\nprintf '%s|' \"$@\" >> \"$0.log\"\n");
    fs::permissions(data / "xdg-open", fs::perms::owner_all);
    const char* path = getenv("PATH");
    const std::string programs = path ? path : "", link = "https://a.example/?q=$(id) ;`id`";
    // With the data folder as the whole path, the script is the xdg-open that is found.
    setenv("PATH", data.path().c_str(), 1);
    for (const auto* bad : {"file:///etc/passwd", "--manual", "/bin/sh", "com.tencent.mm://", "http://a\nb", ""}) {
        EXPECT_FALSE(host.open_url(bad)) << bad;
    }
    EXPECT_TRUE(host.open_url(link));
    // With no program to be found, even a good link has to report failure.
    setenv("PATH", "/nowhere", 1);
    EXPECT_FALSE(host.run_url(link));
    setenv("PATH", programs.c_str(), 1);

    // The script may still be running when open_url returns, so the log is awaited for up to 3000
    // * 10 ms, or 30 seconds.
    for (int i = 0; i < 3000 && test::read_file(data / "xdg-open.log").empty(); ++i) SDL_Delay(10);
    // One entry in the log also proves that the refused links never reached the script.
    EXPECT_EQ(test::read_file(data / "xdg-open.log"), link + '|');
}

TEST_F(Desktop, ARecordingIsFinishedOnce) {
    ASSERT_EQ(class_tools::start_audio_record(), 0);
    EXPECT_TRUE(class_tools::finish_audio_record().ends_with("/sound.mp3"));
    // Nothing is being recorded any more, so the second finish has no file to name.
    EXPECT_EQ(class_tools::finish_audio_record(), "");
}

TEST(DesktopSignals, PlayingAndRecordingSoundLeaveThemToTheProcess) {
    // The dummy driver lets the test run on a machine without sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto expect_untouched = [] {
        // Without sound really started, the signal check below would prove nothing.
        ASSERT_TRUE(SDL_WasInit(SDL_INIT_AUDIO));
        // std::signal returns the handler it replaces, so getting the default back means that
        // nobody had put in their own.
        for (const int number : {SIGINT, SIGTERM}) EXPECT_EQ(std::signal(number, SIG_DFL), SIG_DFL) << number;
    };
    // SDL takes only a signal that nobody handles or ignores.
    for (const int number : {SIGINT, SIGTERM}) std::signal(number, SIG_DFL);

    Recorder recorder;
    ASSERT_TRUE(recorder.start());
    expect_untouched();
    recorder.finish();

    // A hint left over from the recorder could shield the music player, which has to leave the
    // signals alone by itself.
    SDL_ClearHints();
    Audio::instance().setMusicVolume(1);
    expect_untouched();
    lifecycle::stop();
}

TEST(DesktopOptions, MistakesAreRefused) {
    // The sandbox address is given without a scheme and comes back with http in front.
    const auto options = parse_options(std::vector{"--size", "800x600", "--data", "/d", "--sandbox", "localhost:1"});
    EXPECT_EQ(std::tuple(options.width, options.height, options.data, options.sandbox),
              std::tuple(800, 600, "/d", "http://localhost:1"));
    const std::vector<const char*> mistakes[] = {
        {"--size"}, {"--size", "800"}, {"--size", "0x600"}, {"--size", "800x600x"}, {"--data", ""}, {"play"}};
    // Refused are a missing or empty value, a size with one number, a zero or something trailing,
    // and a word that is no option.
    for (const auto& arguments : mistakes) EXPECT_THROW(parse_options(arguments), std::invalid_argument);
}

}  // namespace
