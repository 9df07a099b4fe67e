/*
 * Plays the chat at a game table from both ends: Ann acts by taps, while Bob is a bare visitor
 * whose packets the tests send and read directly. Plain text, emotions and voices travel as the
 * same kind of chat line and are told apart by content: an emotion is [EM] with two digits, and a
 * voice is JSON naming an mp3 that was uploaded beforehand. The fixture seats both and notes the
 * voice files played, so a test can tell a voice that was only shown from one that was heard.
 */
#include <climits>

#include "core/store/global_data.h"
#include "core/tools/json.h"
#include "core/tools/tools.h"
#include "engine/audio/audio.h"
#include "engine/io/file_utils.h"
#include "game/room/game_room.h"
#include "sandbox/base/tools.h"
#include "support/game_journey.h"
#include "support/room_visitor.h"
#include "support/script_checks.h"

namespace test {
namespace {

using engine::Audio;
namespace url_id = hall::url_id;

constexpr auto talk_button = "btn_chat_talk.png", empty_box = "按住左侧发送语音或输入文字";

// Ann plays by taps, and Bob sits at her table.
class GameChat : public GameJourney {
protected:
    // Ann sits down first and Bob joins the same room. The wait for his name makes sure that her
    // client knows his seat before he says anything.
    void SetUp() override {
        ASSERT_TRUE(enters_lobby("ann"));
        ASSERT_TRUE(takes_seat());
        bob.emplace(sandbox, bob_id, game_id, first_room);
        ASSERT_EQ(bob->sit_down(), "");
        ASSERT_TRUE(player.waits_for("阿波"));
        // The observer holds its own share of the list, as the audio engine is a singleton and may
        // outlast the fixture. The game's other sounds are filtered out by name.
        Audio::instance().setEffectObserver([played = played](const std::string& path) {
            if (path.find("talksound-") != std::string::npos) played->push_back(path);
        });
    }

    void opens_chat() {
        player.tap("twenty_one/btn_chat.png");
        player.waits(0.2);
    }

    // A drag from a point to itself is a press held still for that long.
    void holds_talk_button(double seconds) {
        const auto* button = player.find(talk_button);
        ASSERT_TRUE(button);
        const auto point = button->getWorldBounds().centre();
        player.drag(point, point, seconds);
    }

    // Begins a touch and never ends it, for a recording that is cut off by something other than
    // the release.
    void presses_talk_button() {
        const auto* button = player.find(talk_button);
        ASSERT_TRUE(button);
        engine::Director::instance().touches().begin(button->getWorldBounds().centre());
    }

    // The text ends at its terminating NUL.
    std::string bob_hears() {
        // The text starts after the first 16 bytes of the packet.
        const auto text = bob->wait_for(sandbox::tell::chat).substr(16);
        return text.substr(0, text.find('\0'));
    }

    // Spelled out with its blanks and line breaks because a test compares the whole line with what
    // Ann's client sends.
    static std::string voice_line(const std::string& file, int seconds) {
        return "{\n   \"mp3_file\" : \"" + file + "\",\n   \"mp3_time\" : " + std::to_string(seconds) + "\n}\n";
    }

    static std::string real_mp3() { return *engine::FileUtils::instance().read("common/sound/award.mp3"); }

    // Uploads the sound and announces it.
    std::string bob_speaks(const std::string& sound = real_mp3()) {
        // The name is made from the MD5 of the content, as for real recordings, so different
        // sounds get different files. The upload comes before the line, since the receiver may
        // fetch the file as soon as it hears of it. The 6 seconds are merely announced, whatever
        // the sound's length.
        auto file = "talksound-" + sandbox::md5(sound) + ".mp3";
        const auto url = sandbox.url(url_id::upload) + "/sound/" + file;
        EXPECT_EQ(fetch(sandbox, {.method = engine::HttpMethod::put, .url = url, .body = sound}).status, 200);
        bob->say(voice_line(file, 6));
        return file;
    }

    std::optional<RoomVisitor> bob;
    std::shared_ptr<std::vector<std::string>> played = std::make_shared<std::vector<std::string>>();
};

TEST_F(GameChat, APhraseAnEmotionATextAndAVoiceReachTheOtherSeat) {
    opens_chat();
    player.saves_screen("game_chat");
    player.tap("再要一张，就一张！");
    EXPECT_FALSE(player.sees(talk_button));
    EXPECT_EQ(bob_hears(), sandbox::to_gbk("再要一张，就一张！"));
    EXPECT_TRUE(player.waits_for("game_tips/tips_left_bottom.png"));

    opens_chat();
    player.tap("emotion/7_se.png");
    EXPECT_EQ(bob_hears(), "[EM]07");
    EXPECT_TRUE(player.waits_for("emotion/7.png"));
    EXPECT_TRUE(player.waits_until_gone("emotion/7.png"));

    opens_chat();
    // Nothing is in the box yet. Neither this tap nor the one with the long text may send: the
    // next line Bob hears has to be the greeting.
    player.tap("btn/btn_send.png");
    const std::string too_long(501, 'x');
    player.type(empty_box, too_long);
    player.tap("btn/btn_send.png");
    EXPECT_TRUE(player.waits_for("你发送的消息过长"));
    player.type(too_long, "你好 Bob");
    player.tap("btn/btn_send.png");
    EXPECT_EQ(bob_hears(), sandbox::to_gbk("你好 Bob"));

    // With this set, a voice from another seat plays by itself, which gives weight to the check
    // below that Ann's own does not.
    store().set_bool_hide_talk(1);
    opens_chat();
    holds_talk_button(2);
    ASSERT_TRUE(player.waits_for("btn_speak_left_buttom.png"));
    const auto line = bob_hears();
    const auto voice = hall::json_value::parse(line);
    const auto sound =
        fetch(sandbox, {.url = sandbox.url(url_id::voice_download) + "/sound/" + voice["mp3_file"].str()});
    EXPECT_EQ(line, voice_line("talksound-" + sandbox::md5(sound.body) + ".mp3", voice["mp3_time"].i32()));
    // The length may be a second off either way.
    EXPECT_NEAR(voice["mp3_time"].i32(), 2, 1);

    player.waits(1);
    // The one request is the test's own fetch above; the client has made none so far.
    EXPECT_EQ(sandbox.faults().received(Target::url(url_id::voice_download)).size(), 1u) << "her own never autoplays";
    const int cached = store().get_config_int("cache_size");
    player.tap("btn_speak_left_buttom.png");
    ASSERT_TRUE(player.waits_until([&] { return played->size() == 1; }));
    EXPECT_EQ(engine::read_whole_file(played->front()), sound.body);
    // The cache is counted in whole kilobytes: a file of 5,000 bytes would add 4.
    EXPECT_EQ(store().get_config_int("cache_size") - cached, static_cast<int>(sound.body.size() / 1024));
}

// Without the connection nothing reaches the table, and the player is told; a typed text stays to be sent again.
TEST_F(GameChat, WhatCannotBeSentIsTold) {
    constexpr auto told = "网络异常，消息未能发出，请重试";
    hall::get_share_game_room()->close_socket();
    for (const auto* item : {"再要一张，就一张！", "emotion/7_se.png"}) {
        SCOPED_TRACE(item);
        opens_chat();
        player.tap(item);
        EXPECT_TRUE(player.waits_for(told));
        // The old message has to go first, or it would satisfy the wait for the second item.
        EXPECT_TRUE(player.waits_until_gone(told));
    }
    opens_chat();
    player.type(empty_box, "你好 Bob");
    player.tap("btn/btn_send.png");
    EXPECT_TRUE(player.waits_for(told));
    EXPECT_TRUE(player.sees("你好 Bob"));
}

TEST_F(GameChat, WhatTheOtherSeatSaysIsShownPlayedAndKept) {
    bob->say(sandbox::to_gbk("今天手气不错，再来十局也没问题"));
    bob->say("[EM]12");
    ASSERT_TRUE(player.waits_for("emotion/12.png"));
    EXPECT_TRUE(player.sees("今天手气不错"));
    run_lua(R"(play_user_chat(1, "好啊", "小安"))");
    player.saves_screen("game_chat_seats");

    store().set_bool_hide_talk(1);
    const auto file = bob_speaks();
    ASSERT_TRUE(player.waits_until([&] { return played->size() == 1; }));
    EXPECT_TRUE(played->front().ends_with("/sound/" + file));
    EXPECT_FALSE(player.sees("今天手气不错"));
    EXPECT_EQ(Audio::instance().getMusicVolume(), 0);
    player.saves_screen("game_chat_voice");
    // The bubble lasts by the announced 6 seconds: it is still there after six, and within the
    // next three it goes and the music comes back.
    player.waits(6);
    EXPECT_TRUE(player.sees("6''"));
    player.waits(3);
    EXPECT_FALSE(player.sees("6''"));
    EXPECT_EQ(Audio::instance().getMusicVolume(), 1);

    opens_chat();
    player.tap("chat_record.png");
    EXPECT_TRUE(player.sees("阿波：今天手气不错，再来十局也没问题"));
    player.tap("btn_speak_common.png");
    // Checked without waiting, as the file is already there from the first playing.
    EXPECT_EQ(played->size(), 2u);
    player.saves_screen("game_chat_history");
    // A second tap while it plays stops it, and the music returns at once.
    player.tap("btn_speak_common.png");
    EXPECT_EQ(Audio::instance().getMusicVolume(), 1);

    run_lua(R"(for line = 1, 60 do play_user_chat(0, "第" .. line .. "句", "清风") end)");
    // Of the sixty lines and those before them, the history keeps fifty, with the newest among
    // them.
    EXPECT_EQ(player.find("清风：第60句")->getParent()->getChildren().size(), 50u);
}

TEST_F(GameChat, AFailedDownloadIsTriedAgainByOneTap) {
    bob_speaks();
    opens_chat();
    player.tap("chat_record.png");
    // Playing by itself is not switched on in this test, so the tap makes the first request for
    // the file, and that is the one that fails.
    sandbox.faults().add(Target::url(url_id::voice_download), Fault::reply(404));
    player.tap("btn_speak_common.png");
    ASSERT_TRUE(player.waits_until_gone("loading2.png"));
    sandbox.faults().clear();
    player.tap("btn_speak_common.png");
    EXPECT_TRUE(player.waits_until([&] { return played->size() == 1; }));
}

TEST_F(GameChat, AHostilePlayerGetsNothing) {
    store().set_bool_hide_talk(1);
    const std::string digest(32, 'a');
    // Near misses of a voice, an emotion or a colour tag: paths that lead elsewhere, a digest in
    // capitals or too short, wrong JSON types, numbers with no emotion, one digit in place of two.
    // They have to appear as the plain text they are.
    const std::string as_text[] = {
        R"({"mp3_file":"../x","mp3_time":1})",
        R"({"mp3_file":"talksound-)" + digest + R"(.mp3/../../x","mp3_time":1})",
        R"({"mp3_file":"talksound-)" + std::string(32, 'A') + R"(.mp3","mp3_time":1})",
        R"({"mp3_file":"talksound-a.mp3","mp3_time":1})",
        R"({"mp3_file":[],"mp3_time":{}})",
        "mp3_file mp3_time",
        "[EM]99",
        "[EM]26",
        "[EM]-1",
        "[EM]7",
        "<color value=0xff00",
    };
    for (const auto& line : as_text) {
        bob->say(line);
        EXPECT_TRUE(player.waits_for(line));
    }
    bob->say("<color value=0xffff0000>");
    bob->say("\xff\xfe\x81");
    // 0x81 opens a two-byte GBK character whose second byte never comes; the readable part before
    // it is still shown.
    bob->say("half\x81");
    EXPECT_TRUE(player.waits_for("half"));
    // The raw string hands the backslashes on to Lua, which reads \255 as a byte in decimal. Seats
    // 3 and -1 must show nothing.
    run_lua(R"(play_user_chat(0, "\255\192<color value=0xff00ff00>\230", "\255")
               play_user_chat(3, "nowhere", "x")  play_user_chat(-1, "nowhere", "x"))");

    opens_chat();
    player.tap("chat_record.png");
    EXPECT_TRUE(player.sees("阿波：half"));
    EXPECT_FALSE(player.sees("nowhere"));
    EXPECT_TRUE(sandbox.faults().received(Target::url(url_id::voice_download)).empty());
    EXPECT_TRUE(played->empty());
}

TEST_F(GameChat, AFileThatCannotBeARecordingIsNotPlayed) {
    store().set_bool_hide_talk(1);
    // The first is a real mp3 made over a megabyte long, the second starts with the mark of a MIDI
    // file.
    for (const auto& sound : {real_mp3() + std::string(1 << 20, '\0'), "MThd" + real_mp3()}) {
        const int cached = store().get_config_int("cache_size");
        bob_speaks(sound);
        // The growing cache tells that the download is in; before that, nothing played would prove
        // nothing.
        ASSERT_TRUE(player.waits_until([&] { return store().get_config_int("cache_size") > cached; }));
        EXPECT_TRUE(played->empty());
        EXPECT_EQ(Audio::instance().getMusicVolume(), 1);
    }
}

// Heads that arrive meanwhile count in too.
TEST_F(GameChat, TheCacheSizeCountsOnPastTheLargestInt) {
    store().set_bool_hide_talk(1);
    // Read as text and parsed as 64 bits, because the value goes past what an int can hold.
    const auto cached = [&] { return std::stoll(store().get_config_value("cache_size", "0")); };
    const std::int64_t starts[] = {0, INT_MAX};
    for (std::size_t turn = 0; turn < std::size(starts); ++turn) {
        store().set_config_value("cache_size", std::to_string(starts[turn]));
        // One megabyte is added in the first turn and two in the second. The content differs, and
        // so does the file's name, so the second is downloaded as well.
        const auto sound = real_mp3() + std::string((turn + 1) << 20, '\0');
        bob_speaks(sound);
        EXPECT_TRUE(player.waits_until([&] { return cached() >= starts[turn] + std::ssize(sound) / 1024; }));
        // Leaves under 1024 kilobytes for heads. Each sound is larger than that, so one counted
        // twice would break the limit.
        EXPECT_LT(cached(), starts[turn] + std::ssize(sound) / 1024 + 1024);
    }
}

TEST_F(GameChat, ARecordingThatFailsSendsNothing) {
    opens_chat();
    player.sets_date(1800000000);
    // Released within the same clock second: one that crosses into the next is a recording of one second.
    player.waits_for_a_new_second();
    holds_talk_button(0.1);
    EXPECT_TRUE(player.sees("说话时间过短"));
    player.saves_screen("game_chat_too_short");
    EXPECT_TRUE(player.waits_until_gone("说话时间过短"));

    // Keeps the good recording aside, so that the last case fails by its upload alone.
    const auto tone = std::exchange(host.recording, "not a sound");
    holds_talk_button(1.5);
    EXPECT_TRUE(player.sees("录音失败"));

    host.recording = tone;
    sandbox.faults().add(Target::url(url_id::upload), Fault::reply(500), 1);
    holds_talk_button(1.5);
    EXPECT_TRUE(player.waits_for("发送语音失败(2)..."));
    bob->say("quiet");
    // Bob hears his own line too. That it is the first chat to reach him shows that none of the
    // three attempts sent anything.
    EXPECT_EQ(bob_hears(), "quiet");
}

TEST_F(GameChat, ARecordingEndsAfterTwentySecondsOrWithTheGame) {
    opens_chat();
    holds_talk_button(21);
    EXPECT_TRUE(player.sees("说话时间最多20秒"));
    ASSERT_TRUE(player.waits_for("20''"));
    // Letting go after 21 seconds must not finish the recording again, as the limit has already
    // done so.
    EXPECT_EQ(host.calls("finish_audio_record").size(), 1u);

    opens_chat();
    presses_talk_button();
    player.waits(3);
    player.saves_screen("game_chat_recording");
    EXPECT_EQ(Audio::instance().getEffectsVolume(), 0);
    run_lua("re_enter_game()");
    ASSERT_TRUE(player.waits_until([&] { return host.calls("finish_audio_record").size() == 2; }));
    EXPECT_EQ(Audio::instance().getEffectsVolume(), 1);
    EXPECT_EQ(Audio::instance().getMusicVolume(), 1);
    // Only the first recording was uploaded; the one cut off by entering the game again is
    // finished but not sent.
    EXPECT_EQ(sandbox.faults().received(Target::url(url_id::upload)).size(), 1u);
}

}  // namespace
}  // namespace test
