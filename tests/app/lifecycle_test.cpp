/*
 * Takes the hall through prepare, init_renderer, background, foreground and stop inside one test
 * process. The fixture puts in a clock whose date is moved by hand, a temporary data folder and a
 * test host. Tests either go through start() or call prepare() directly to read its answer: an
 * empty string means success, and other text names the file or setting at fault. The fixture's
 * destructor stops whatever a test leaves running.
 */
#include "app/lifecycle.h"

#include <gmock/gmock.h>

#include "core/store/global_data.h"
#include "engine/app/director.h"
#include "engine/audio/audio.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/notification_center.h"
#include "support/test_host.h"

namespace {

using namespace hall;
using testing::ElementsAre;
using testing::HasSubstr;

// Steady time stands still and the date moves only when a test adds to `now`, so half an hour away
// costs no waiting.
struct SetDate : Clock {
    double steady() const override { return 0; }
    std::int64_t epoch() const override { return now; }

    std::int64_t now = 1'700'000'000;
};

class Lifecycle : public testing::Test {
protected:
    Lifecycle() { set_clock(&date); }
    ~Lifecycle() override {
        // The hall stops while `date` is still its clock. The pointer is cleared next, because
        // `date` is a member and is destroyed once this body ends.
        lifecycle::stop();
        set_clock(nullptr);
    }

    // A failed assertion returns from this helper alone: the calling test goes on, with the
    // failure recorded but no renderer set up.
    void start(int width = 1280, int height = 720) {
        ASSERT_EQ(lifecycle::prepare(test::build_path("resources"), data.path()), "");
        lifecycle::init_renderer(width, height);
    }

    void stay_away(int seconds) {
        lifecycle::enter_background();
        date.now += seconds;
        lifecycle::enter_foreground();
    }

    SetDate date;
    test::TempFolder data;
    test::TestHost host;
};

TEST_F(Lifecycle, StartsAgainInTheSameProcessWithItsDataAndNothingElse) {
    // Counted before the first start, so that an object left behind by any stop shows up, the
    // first one included.
    const auto objects = Ref::liveCount();
    // The visible height is 640 and the width follows the frame, cut to a whole number: 1280 * 640
    // / 720 = 1137.8 gives 1137, and 2340 * 640 / 1080 = 1386.7 gives 1386.
    const int frames[][3] = {{1280, 720, 1137}, {1920, 1080, 1137}, {2340, 1080, 1386}};
    int starts = 0;
    for (const auto& [width, height, design_width] : frames) {
        start(width, height);
        auto* store = get_share_global_data();
        EXPECT_EQ(visible_size(), Size(design_width, 640));
        EXPECT_EQ(store->get_config_int("starts"), starts);
        EXPECT_EQ(store->user_data.user_id, 0);
        EXPECT_FALSE(host_answers::take(answer_kind::account_change));

        // The setting has to reach the next round through the data folder. The user id and the
        // answer nobody takes must not, which the checks at the top of the next round see.
        store->set_config_int("starts", ++starts);
        store->user_data.user_id = 7;
        host.answer(answer_kind::account_change, 0);
        lifecycle::stop();
        EXPECT_EQ(Ref::liveCount(), objects);
    }
}

TEST_F(Lifecycle, BadSettingsAndAnUnusableDataFolderAreNamed) {
    const test::TempFolder resources;
    EXPECT_THAT(lifecycle::prepare(resources.path(), data.path()), HasSubstr(resources / "operator.json"));
    test::write_file(resources / "operator.json", "{}");
    EXPECT_THAT(lifecycle::prepare(resources.path(), data.path()), HasSubstr("login_hosts"));
    test::write_file(data / "plain", "a file");
    EXPECT_THAT(lifecycle::prepare(test::build_path("resources"), data / "plain"), HasSubstr(data / "plain"));
}

TEST_F(Lifecycle, APackageKeyIsAnEd25519KeyOrNoneWhichIsLogged) {
    const test::TempFolder resources;
    const auto settings = test::read_file(test::build_path("resources/operator.json"));
    // 16 is the length of the searched text, so this is the first character of the key itself. The
    // search depends on the exact spacing in operator.json.
    const auto key_start = settings.find("\"package_key\": \"") + 16;
    const auto with_key = [&](const std::string& key) {
        auto changed = settings;
        changed.replace(key_start, changed.find('"', key_start) - key_start, key);
        test::write_file(resources / "operator.json", changed);
        return lifecycle::prepare(resources.path(), data.path());
    };
    const std::string ed25519_key = "MCowBQYDK2VwAyEAPl4TYSrfntiFMv2rJ0ozXWKm0e5BM9Dvd0OVjQl/iw8=";
    const std::string x25519_key = "MCowBQYDK2VuAyEAG1P8PADvDTuQJrheaK2Gz280Is8mKU6Y5FsQM7r0kgI=";
    // Refused are a key of another kind, a key cut short, a good key with text after it, and plain
    // words.
    for (const auto& key : {x25519_key, ed25519_key.substr(0, 16), ed25519_key + " and more", std::string("no key")}) {
        EXPECT_THAT(with_key(key), HasSubstr("\"package_key\" must be")) << key;
    }

    std::vector<std::string> lines;
    // The sink holds a reference to `lines`, so it is taken out before the test ends. Both calls
    // succeed, yet only one line may arrive between them.
    set_log_sink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(with_key(ed25519_key), "");
    EXPECT_EQ(with_key(""), "");
    set_log_sink({});
    EXPECT_THAT(lines, ElementsAre(HasSubstr("downloaded packages are not verified")));
}

TEST_F(Lifecycle, GameServicesAreWholeWebAddressesOrNone) {
    const test::TempFolder resources;
    const auto settings = test::read_file(test::build_path("resources/operator.json"));
    const auto list_start = settings.find("\"game_services\": ") + 17;
    const auto with_services = [&](const std::string& list) {
        auto changed = settings;
        // Replaces the brackets along with their content, so that a case can also put a bare
        // string where the list belongs.
        changed.replace(list_start, changed.find(']', list_start) + 1 - list_start, list);
        test::write_file(resources / "operator.json", changed);
        return lifecycle::prepare(resources.path(), data.path());
    };
    for (const auto* list : {R"("http://127.0.0.1/event/")", R"(["127.0.0.1/event/"])", R"(["ftp://127.0.0.1/"])",
                             R"(["http://127.0.0.1/event/%2e%2e/"])", R"([7])"}) {
        EXPECT_THAT(with_services(list), HasSubstr("\"game_services\" must")) << list;
    }
    EXPECT_EQ(with_services(R"(["https://games.example/a", "http://127.0.0.1:9080/event/"])"), "");
    EXPECT_EQ(with_services("[]"), "");
}

TEST_F(Lifecycle, OnlyALongAbsenceAsksToLogOnAgain) {
    start();
    auto* store = get_share_global_data();
    // 1800 seconds is the longest absence that passes without a question. A date that went
    // backwards counts as a long one.
    const std::pair<int, bool> absences[] = {{1800, false}, {1801, true}, {-1, true}};
    for (const auto& [seconds, asked] : absences) {
        SCOPED_TRACE(seconds);
        store->set_config_value("push_reconnect", "1");
        store->set_auto_logon(false);
        stay_away(seconds);
        EXPECT_EQ(host.message_box, asked ? "长时间未上线，请重新登陆..." : "");
        EXPECT_EQ(store->get_config_value("push_reconnect"), asked ? "0" : "1");
        if (asked) host.answer_message_box("ok");
        store->update();
        EXPECT_EQ(store->get_auto_logon(), asked);

        // 5000 seconds is past the limit, but no enter_background came before this return, so
        // there is no leave time to measure from.
        date.now += 5000;
        lifecycle::enter_foreground();
        EXPECT_EQ(host.message_box, "") << "a leave time counts once";
    }
}

TEST_F(Lifecycle, TheBackgroundPausesFramesAndMusicAndTellsTheScripts) {
    start();
    std::vector<std::string> heard;
    const RefPtr<Node> observer = Node::create();
    const auto hear = [&](const Notification& event) { heard.push_back(event.text); };
    NotificationCenter::instance().addObserver(notification::app_delegate, {observer.get(), hear});
    auto& audio = Audio::instance();
    test::write_file(data / "music.wav", host.recording);
    audio.playMusic(data / "music.wav", true);

    lifecycle::enter_background();
    EXPECT_FALSE(Director::instance().isAnimating());
    EXPECT_FALSE(audio.isMusicPlaying());
    lifecycle::enter_foreground();
    EXPECT_TRUE(Director::instance().isAnimating());
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_THAT(heard, ElementsAre("enter_background", "enter_foreground"));

    // Music that was already paused before the hall went away must stay paused when it comes back.
    audio.pauseMusic();
    stay_away(1);
    EXPECT_FALSE(audio.isMusicPlaying());
}

}  // namespace
