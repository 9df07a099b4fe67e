// The chat line that announces a voice message, which itself lies on the sound server.
#pragma once

#include <optional>
#include <string>

namespace hall {

struct voice_message {
    std::string file;
    int seconds = 0;

    static voice_message of_recording(const std::string& md5, int seconds);
    // The line comes from another player, and the name goes into a path and an address: only a name that a recording
    // could have is accepted.
    static std::optional<voice_message> from_text(const std::string& text);
    std::string to_text() const;

    // Under the base address that the URL table has for this id.
    std::string address(int url_id) const;
    std::string cache_path() const;
};

}  // namespace hall
