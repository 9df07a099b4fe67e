/*
 * Lets SDL queue the microphone's samples and turns the whole queue into a WAV file at the end.
 * While m_device is not zero, the recorder holds an open device and a share in SDL's audio
 * subsystem, and close gives back both.
 */
#include "desktop/recorder.h"

#include <SDL.h>

#include <utility>

#include "core/host/wav_file.h"
#include "engine/app/sdl_subsystem.h"
#include "engine/base/log.h"

namespace desktop {

bool Recorder::start() {
    close();
    if (engine::start_sdl_subsystem(SDL_INIT_AUDIO)) {
        const SDL_AudioSpec format{.freq = hall::wav_file::sample_rate,
                                   .format = AUDIO_S16SYS,
                                   .channels = hall::wav_file::channels,
                                   .samples = 1024};
        // With no callback SDL queues the samples itself. Allowing no changes makes it convert to
        // exactly this format, which the WAV file relies on.
        m_device = SDL_OpenAudioDevice(nullptr, SDL_TRUE, &format, nullptr, 0);
        if (!m_device) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!m_device) {
        engine::log_info("cannot record: %s", SDL_GetError());
        return false;
    }
    SDL_PauseAudioDevice(m_device, SDL_FALSE);
    return true;
}

std::optional<std::string> Recorder::finish() {
    if (!m_device) return {};
    // Pausing first keeps the queue from growing between measuring and reading it.
    SDL_PauseAudioDevice(m_device, SDL_TRUE);
    std::vector<std::int16_t> samples(SDL_GetQueuedAudioSize(m_device) / sizeof(std::int16_t));
    SDL_DequeueAudio(m_device, samples.data(), static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
    close();
    return hall::wav_file::build(samples);
}

void Recorder::close() {
    if (!m_device) return;
    // Zeroing the device makes a second close, such as the destructor's after finish, do nothing.
    SDL_CloseAudioDevice(std::exchange(m_device, 0));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace desktop
