#include "core/host/voice_encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/host/wav_file.h"

namespace hall {
namespace {

constexpr int block_frames = 8192;
constexpr int output_size = block_frames * 5 / 4 + 7200;  // LAME's worst case for a block

using encoder_ptr = std::unique_ptr<lame_global_flags, decltype(&lame_close)>;

encoder_ptr make_encoder() {
    encoder_ptr encoder(lame_init(), lame_close);
    if (!encoder) return encoder;
    // With one channel the interleaved encoder takes the left one.
    lame_set_num_channels(encoder.get(), 1);
    lame_set_in_samplerate(encoder.get(), wav_file::sample_rate);
    lame_set_VBR(encoder.get(), vbr_default);
    if (lame_init_params(encoder.get()) < 0) encoder.reset();
    return encoder;
}

}  // namespace

std::optional<std::string> encode_voice(std::string_view wav) {
    auto samples = wav_file::read_samples(wav);
    const auto encoder = make_encoder();
    if (!samples || !encoder) return {};

    std::string mp3;
    std::vector<unsigned char> output(output_size);
    const auto append = [&](int size) {
        if (size > 0) mp3.append(output.begin(), output.begin() + size);
        return size >= 0;
    };
    const auto frames = samples->size() / wav_file::channels;
    for (std::size_t done = 0; done < frames; done += block_frames) {
        const auto count = static_cast<int>(std::min<std::size_t>(block_frames, frames - done));
        auto* block = samples->data() + done * wav_file::channels;
        if (!append(lame_encode_buffer_interleaved(encoder.get(), block, count, output.data(), output_size))) return {};
    }
    if (!append(lame_encode_flush(encoder.get(), output.data(), output_size))) return {};
    return mp3;
}

}  // namespace hall
