// Turns a recording into a voice message.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hall {

// A mono MP3 file from a host's WAV file. Nothing when that is no WAV file or the encoder fails.
std::optional<std::string> encode_voice(std::string_view wav);

}  // namespace hall
