/*
 * Drives music and effects through the shared Audio object, once with a driver that mixes silently
 * and once with one that does not exist. The fixture chooses the driver, supplies a short silent
 * tone, and collects error lines and the paths of started effects, from which the tests judge what
 * happened. Tearing down the shared objects after each test lets the next one begin with its own
 * driver.
 */
#include "engine/audio/audio.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <utility>

#include "engine/base/log.h"
#include "engine/base/shared.h"
#include "engine/io/file_utils.h"
#include "support/paths.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// A second of silence: empty frames of 128 kbit/s at 44.1 kHz.
std::string silent_mp3() {
    std::string bytes;
    // A frame of 417 bytes holds 1152 samples, about 26 ms, so forty of them last slightly over a
    // second.
    for (int frame = 0; frame < 40; ++frame) bytes += "\xff\xfb\x90" + std::string(414, '\0');
    return bytes;
}

// SDL's "dummy" driver mixes without a card; a driver that does not exist stands for a machine without sound.
class Sound : public testing::TestWithParam<const char*> {
protected:
    Sound() {
        // This has to come before Audio is first used, since SDL reads the variable when it opens
        // its driver.
        setenv("SDL_AUDIODRIVER", GetParam(), 1);
        FileUtils::instance().setResourceRoot(folder.path());
        test::write_file(folder / "tone.mp3", silent_mp3());
        set_log_sink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::error) errors.push_back(line);
        });
        Audio::instance().setEffectObserver([this](const std::string& path) { played.push_back(path); });
    }

    ~Sound() override {
        // The sink still refers to this object, so it is removed only after the teardown, whose
        // errors would otherwise go unrecorded.
        destroy_shared_objects();
        set_log_sink({});
    }

    test::TempFolder folder;
    std::vector<std::string> errors, played;
};

TEST_P(Sound, MusicKeepsItsState) {
    auto& audio = Audio::instance();
    audio.playMusic("tone.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    audio.stopMusic(true);
    // Resuming works only on paused music; what was stopped stays stopped.
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic("tone.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());

    audio.setMusicVolume(7);
    audio.setEffectsVolume(0.25f);
    // The volume of 7 was cut to the highest value, 1.
    EXPECT_EQ(audio.getMusicVolume(), 1);
    EXPECT_EQ(audio.getEffectsVolume(), 0.25f);
    EXPECT_THAT(errors, ElementsAre());
}

TEST_P(Sound, EffectsGetNewIdsEvenWhenEveryChannelIsBusy) {
    auto& audio = Audio::instance();
    unsigned last = 0;
    for (int i = 0; i < 100; ++i) {
        const auto id = audio.playEffect("tone.mp3", true);
        // exchange() stores the new id and returns the one before, so each id must be greater than
        // the last. The first is compared with 0, the value that means nothing was played.
        EXPECT_GT(id, std::exchange(last, id));
    }
    audio.stopEffect(last);
    EXPECT_EQ(played, std::vector(100, folder / "tone.mp3"));
    EXPECT_THAT(errors, ElementsAre());
}

TEST_P(Sound, AMissingFileIsLoggedOnceAndPlaysWhenItArrives) {
    auto& audio = Audio::instance();
    const auto voice = folder / "voice.mp3";
    EXPECT_EQ(audio.playEffect(voice), 0u);
    audio.playMusic(voice, true);
    EXPECT_FALSE(audio.isMusicPlaying());
    // The effect and the music fail on the same file, yet only one line is logged. The failure is
    // not final: once the file exists, the next call plays it.
    EXPECT_THAT(errors, ElementsAre(HasSubstr("voice.mp3")));
    EXPECT_THAT(played, ElementsAre());

    test::write_file(voice, silent_mp3());
    EXPECT_NE(audio.playEffect(voice), 0u);
}

TEST_P(Sound, ACorruptFileIsLoggedOnceWhereItIsDecoded) {
    auto& audio = Audio::instance();
    // Without a driver nothing is decoded, so the bad content goes unnoticed and both calls act as
    // if they had played.
    const bool decodes = GetParam() == std::string("dummy");
    audio.playEffect("tone.mp3", true);
    test::write_file(folder / "tone.mp3", "not a sound");
    // The intact tone was loaded by the call before. Without unloading it, the changed file would
    // not be read.
    audio.unloadEffect("tone.mp3");
    EXPECT_EQ(audio.playEffect("tone.mp3") == 0, decodes);
    audio.playMusic("tone.mp3", true);
    EXPECT_NE(audio.isMusicPlaying(), decodes);
    EXPECT_EQ(errors.size(), decodes ? 1u : 0u);
}

TEST_P(Sound, AnEffectTooLongToDecodeWholeIsLoggedOnceAndNotPlayed) {
    std::string minutes;
    // Seventy repeats make about 73 seconds. As an effect this is refused under both drivers, but
    // as music it plays, which is checked with the dummy driver.
    for (int second = 0; second < 70; ++second) minutes += silent_mp3();
    test::write_file(folder / "long.mp3", minutes);
    auto& audio = Audio::instance();
    EXPECT_EQ(audio.playEffect("long.mp3"), 0u);
    EXPECT_EQ(audio.playEffect("long.mp3"), 0u);
    EXPECT_THAT(errors, ElementsAre(HasSubstr("long.mp3")));
    EXPECT_TRUE(played.empty());
    audio.playMusic("long.mp3", false);
    EXPECT_TRUE(audio.isMusicPlaying() || GetParam() != std::string("dummy"));
}

INSTANTIATE_TEST_SUITE_P(Driver, Sound, testing::Values("dummy", "absent"));

// Looking for a card that is not there, ALSA prints lines of its own; only the hall's one line may say so.
TEST(SoundCard, ItsAbsenceIsNoMoreThanALineOfOurs) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    // The capture must begin before Audio is first used, because that is when the driver looks for
    // a card.
    testing::internal::CaptureStderr();
    Audio::instance().stopAllEffects();
    destroy_shared_objects();
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::Not(HasSubstr("ALSA lib")));
}

}  // namespace
