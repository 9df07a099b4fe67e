// Records from the default microphone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace desktop {

class Recorder {
public:
    Recorder() = default;
    ~Recorder() { close(); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // False without a microphone.
    bool start();
    // The WAV file's bytes; nothing when no recording was running.
    std::optional<std::string> finish();

private:
    void close();

    std::uint32_t m_device = 0;
};

}  // namespace desktop
