#include "core/host/wav_file.h"

#include <algorithm>
#include <cstring>

namespace hall::wav_file {
namespace {

constexpr std::size_t riff_head_size = 12, chunk_head_size = 8;
constexpr int frame_size = channels * sizeof(std::int16_t);

std::string little_endian(std::size_t value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
    return bytes;
}

std::string chunk(const char* name, const std::string& body) { return name + little_endian(body.size(), 4) + body; }

std::size_t chunk_size(std::string_view head) {
    std::size_t size = 0;
    for (int i = 7; i >= 4; --i) size = size << 8 | static_cast<unsigned char>(head[i]);
    return size;
}

}  // namespace

std::string build(std::span<const std::int16_t> samples) {
    constexpr int pcm = 1, bits = 16;
    const auto format = little_endian(pcm, 2) + little_endian(channels, 2) + little_endian(sample_rate, 4) +
                        little_endian(sample_rate * frame_size, 4) + little_endian(frame_size, 2) +
                        little_endian(bits, 2);
    std::string sound;
    for (const auto sample : samples) sound += little_endian(sample, 2);
    return chunk("RIFF", "WAVE" + chunk("fmt ", format) + chunk("data", sound));
}

std::optional<std::vector<std::int16_t>> read_samples(std::string_view file) {
    if (file.size() < riff_head_size || !file.starts_with("RIFF") || file.substr(8, 4) != "WAVE") return {};
    file.remove_prefix(riff_head_size);
    while (file.size() >= chunk_head_size && !file.starts_with("data")) {
        const auto size = chunk_size(file);
        file.remove_prefix(std::min(file.size(), chunk_head_size + size + size % 2));
    }
    if (file.size() < chunk_head_size) return {};

    // A recorder that streams to its file may leave the size 0 or too large.
    const auto size = chunk_size(file);
    const auto sound = file.substr(chunk_head_size, size ? size : file.npos);
    std::vector<std::int16_t> samples(sound.size() / frame_size * channels);
    if (!samples.empty()) std::memcpy(samples.data(), sound.data(), samples.size() * sizeof samples[0]);
    return samples;
}

}  // namespace hall::wav_file
