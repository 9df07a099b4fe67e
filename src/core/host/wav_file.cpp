#include "core/host/wav_file.h"

#include <algorithm>
#include <cstring>

#include "core/net/packet_reader.h"
#include "core/net/packet_writer.h"

namespace hall::wav_file {
namespace {

constexpr std::size_t riff_head_size = 12, chunk_head_size = 8;
constexpr int frame_size = channels * sizeof(std::int16_t);

std::string chunk(const char* name, const std::string& body) {
    return packet_writer().bytes(name).u32(body.size()).bytes(body).data();
}

std::size_t chunk_size(std::string_view head) { return packet_reader(head.substr(4)).u32(); }

}  // namespace

std::string build(std::span<const std::int16_t> samples) {
    constexpr int pcm = 1, bits = 16;
    packet_writer format, sound;
    format.u16(pcm).u16(channels).u32(sample_rate).u32(sample_rate * frame_size).u16(frame_size).u16(bits);
    for (const auto sample : samples) sound.i16(sample);
    return chunk("RIFF", "WAVE" + chunk("fmt ", format.data()) + chunk("data", sound.data()));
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
