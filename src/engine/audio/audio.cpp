/*
 * Plays one piece of streamed music and up to 32 effects at once through the mixer. A file is
 * resolved to its full path, loaded on first use, kept for the next time and then started. With no
 * open device the same calls still check that the file exists, track the music state, hand out
 * effect ids and tell the observer, but decode nothing and leave the mixer alone.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <unordered_map>

#include "engine/app/sdl_subsystem.h"
#include "engine/base/log.h"
#include "engine/base/shared.h"
#include "engine/io/file_utils.h"

namespace engine {

namespace {

// The mixer prepares 1024 samples at a time, about 23 ms at 44100 a second; an effect can start
// late by about that much.
constexpr int sample_rate = 44100, stereo = 2, buffer_samples = 1024;
constexpr int channel_count = 32;
// The mixer gives -1 a different meaning in each of these places.
constexpr int any_channel = -1, all_channels = -1, forever = -1;

using Music = std::unique_ptr<Mix_Music, void (*)(Mix_Music*)>;
using Effect = std::unique_ptr<Mix_Chunk, void (*)(Mix_Chunk*)>;

void ignore_alsa(const char*, int, const char*, int, const char*, ...) {}

// Without a card, ALSA prints lines of complaints of its own while the driver looks for one; "no sound" says it once.
// The library stays loaded, so that the driver finds it with this handler.
bool start_quietly() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // Looked up at run time, so that the program also starts where ALSA is not installed; the
    // handler is then skipped.
    void* library = dlopen("libasound.so.2", RTLD_NOW);
    auto* set = library ? reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler")) : nullptr;
    if (set) set(ignore_alsa);
    return start_sdl_subsystem(SDL_INIT_AUDIO);
}

// The sound card, when there is one.
class Device {
public:
    // The driver can start and the card still fail to open, so the two are remembered apart and
    // the destructor undoes just what succeeded.
    Device() : m_has_driver(start_quietly()) {
        m_open = m_has_driver && Mix_OpenAudio(sample_rate, MIX_DEFAULT_FORMAT, stereo, buffer_samples) == 0;
        if (m_open) {
            // The mixer opens with 8 channels unless told otherwise.
            Mix_AllocateChannels(channel_count);
        } else {
            log_info("no sound: %s", SDL_GetError());
        }
    }

    ~Device() {
        if (m_open) Mix_CloseAudio();
        if (!m_has_driver) return;
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    explicit operator bool() const { return m_open; }

private:
    bool m_has_driver, m_open;
};

// Limits the volume to 0 to 1: 1.5 gives 1 and -0.2 gives 0. NaN fails the comparison and gives 0
// too.
float valid_volume(float volume) { return volume > 0 ? std::min(volume, 1.0f) : 0; }

// The mixer counts from 0 to 128, so 0.5 becomes 64.
int mixer_volume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

std::string full_path(const std::string& file) { return FileUtils::instance().fullPath(file); }

bool found(const std::string& path) {
    if (FileUtils::instance().exists(path)) return true;
    log_error_once("missing sound " + path);
    return false;
}

bool decoded(const void* sound, const std::string& path) {
    if (!sound) log_error_once("cannot decode sound " + path);
    return sound;
}

// An effect is decoded whole, and a file of few bytes a second can unpack to a hundred times its size. Effects are
// short; music is streamed and has no such bound.
bool fits_an_effect(const std::string& path) {
    constexpr std::uintmax_t largest_effect = 1 << 20;
    std::error_code unreadable;
    // When the size cannot be read, file_size answers the largest possible number; the second test
    // lets such a file through, and decoding then reports the trouble.
    if (std::filesystem::file_size(path, unreadable) <= largest_effect || unreadable) return true;
    log_error_once("sound too large for an effect " + path);
    return false;
}

// The mixer does not close a file that it was handed and cannot decode.
Effect decode_effect(const std::string& path) {
    const std::unique_ptr<SDL_RWops, int (*)(SDL_RWops*)> file(SDL_RWFromFile(path.c_str(), "rb"), SDL_RWclose);
    // SDL_FALSE leaves the file to its own pointer, which closes it whether or not decoding
    // worked. A file that did not open gives an empty effect, which decoded() reports.
    return {file ? Mix_LoadWAV_RW(file.get(), SDL_FALSE) : nullptr, Mix_FreeChunk};
}

// With every channel busy, the oldest effect gives way.
int start_on_a_channel(Mix_Chunk* effect, bool loop) {
    // Asking for any channel fails when all are busy, so the oldest is named instead and the mixer
    // cuts off what it was playing.
    const int channel = Mix_GroupAvailable(all_channels) >= 0 ? any_channel : Mix_GroupOldest(all_channels);
    // This number counts repeats, so 0 plays once. Mix_PlayMusic counts plays, which is why
    // playMusic passes 1.
    return Mix_PlayChannel(channel, effect, loop ? forever : 0);
}

}  // namespace

struct Audio::State {
    enum class MusicState { stopped, playing, paused };

    bool loadMusic(const std::string& path) {
        // The path alone is not enough: it stays behind after an unload or a failed decoding, when
        // there is no music to go with it.
        if (music && path == music_path) return true;
        if (!found(path)) return false;
        // With no device the existing file counts as loaded, so that callers carry on as if it
        // played.
        if (!device) return true;
        music.reset(Mix_LoadMUS(path.c_str()));
        music_path = path;
        return decoded(music.get(), path);
    }

    bool loadEffect(const std::string& path) {
        if (effects.contains(path)) return true;
        if (!found(path)) return false;
        if (!fits_an_effect(path)) return false;
        if (!device) return true;
        Effect effect = decode_effect(path);
        // Stored only once decoded, so a failed file is tried again on the next call.
        return decoded(effect.get(), path) && effects.emplace(path, std::move(effect)).second;
    }

    Device device;  // first: the sounds must be freed while it is open
    Music music{nullptr, Mix_FreeMusic};
    std::string music_path;
    MusicState music_state = MusicState::stopped;
    std::unordered_map<std::string, Effect> effects;
    // The id last started on each channel, 0 where there was none. It stays after the effect has
    // ended, until the channel is used again.
    std::array<unsigned, channel_count> effect_on_channel{};
    unsigned last_effect_id = 0;
    float music_volume = 1, effects_volume = 1;
    std::function<void(const std::string&)> effect_observer;
};

Audio& Audio::instance() { return shared<Audio>(); }

Audio::Audio() : m_state(std::make_unique<State>()) {}

Audio::~Audio() = default;

void Audio::playMusic(const std::string& file, bool loop) {
    // Stopped first, so a file that fails to load or start leaves silence and the state at
    // stopped.
    stopMusic();
    if (!m_state->loadMusic(full_path(file))) return;
    if (m_state->device && Mix_PlayMusic(m_state->music.get(), loop ? forever : 1) != 0) return;
    m_state->music_state = State::MusicState::playing;
}

void Audio::stopMusic(bool unload) {
    m_state->music_state = State::MusicState::stopped;
    // Halted before the music is freed below.
    if (m_state->device) Mix_HaltMusic();
    if (unload) m_state->music.reset();
}

void Audio::pauseMusic() {
    if (!isMusicPlaying()) return;
    m_state->music_state = State::MusicState::paused;
    if (m_state->device) Mix_PauseMusic();
}

void Audio::resumeMusic() {
    if (m_state->music_state != State::MusicState::paused) return;
    m_state->music_state = State::MusicState::playing;
    if (m_state->device) Mix_ResumeMusic();
}

bool Audio::isMusicPlaying() const {
    // The state does not change when a piece runs out, so the mixer is asked as well. With no
    // device even a piece that does not loop counts as playing until it is stopped.
    return m_state->music_state == State::MusicState::playing && (!m_state->device || Mix_PlayingMusic());
}

unsigned Audio::playEffect(const std::string& file, bool loop) {
    const auto path = full_path(file);
    if (!m_state->loadEffect(path)) return 0;
    const unsigned id = ++m_state->last_effect_id;
    if (m_state->device) {
        // With a device, loadEffect succeeds only when the effect is in the map, so at() finds it.
        const int channel = start_on_a_channel(m_state->effects.at(path).get(), loop);
        if (channel < 0) return 0;
        // Overwrites the id of an effect that gave way, so stopping that one later does not touch
        // the new one.
        m_state->effect_on_channel.at(channel) = id;
    }
    if (m_state->effect_observer) m_state->effect_observer(path);
    return id;
}

void Audio::stopEffect(unsigned id) {
    const auto& ids = m_state->effect_on_channel;
    const auto playing = std::ranges::find(ids, id);
    // The position in the array is the channel number: id 7 at index 2 halts channel 2. Id 0 is
    // ruled out because it would match an unused channel.
    if (id != 0 && playing != ids.end()) Mix_HaltChannel(static_cast<int>(playing - ids.begin()));
}

void Audio::stopAllEffects() {
    if (m_state->device) Mix_HaltChannel(all_channels);
}

// The result is dropped; a failure has been logged by then and shows again as 0 from playEffect.
void Audio::preloadEffect(const std::string& file) { m_state->loadEffect(full_path(file)); }

// Frees the decoded sound; the mixer stops any channel that is still playing it.
void Audio::unloadEffect(const std::string& file) { m_state->effects.erase(full_path(file)); }

void Audio::setEffectObserver(std::function<void(const std::string&)> observer) {
    m_state->effect_observer = std::move(observer);
}

void Audio::setMusicVolume(float volume) {
    // Kept even with no device, so that the getter answers what was set, within its limits.
    m_state->music_volume = valid_volume(volume);
    if (m_state->device) Mix_VolumeMusic(mixer_volume(m_state->music_volume));
}

float Audio::getMusicVolume() const { return m_state->music_volume; }

void Audio::setEffectsVolume(float volume) {
    m_state->effects_volume = valid_volume(volume);
    if (m_state->device) Mix_Volume(all_channels, mixer_volume(m_state->effects_volume));
}

float Audio::getEffectsVolume() const { return m_state->effects_volume; }

}  // namespace engine
