// The sound file that a host's recorder hands over.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hall::wav_file {

inline constexpr int sample_rate = 22050, channels = 2;

// Samples are interleaved, left first.
std::string build(std::span<const std::int16_t> samples);
// The sound without the header and the other chunks. Nothing when the bytes are no WAV file.
std::optional<std::vector<std::int16_t>> read_samples(std::string_view file);

}  // namespace hall::wav_file
