/*
 * Mixes all the layers of an entry into one buffer of mono samples, then limits, fades and encodes
 * it as MP3. add_layer reads the options and walks through the score, and add_note adds one note
 * to what is already there, so notes and layers may overlap. A looping sound carries its tails
 * round to the start of the buffer.
 */
#include "sound.h"

#include <lame/lame.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <sstream>

#include "box.h"
#include "image.h"

namespace skin {
namespace {

constexpr int sample_rate = 44100;

// One sine of a voice: its frequency as a multiple of the note, its loudness, and how many times
// faster than the note it fades.
struct Partial {
    double ratio, level, damping;
};

struct Voice {
    double attack;                  // seconds
    std::vector<Partial> partials;  // none: noise, filtered at the note's pitch
};

Voice voice_named(const std::string& name) {
    if (name == "bell") return {0.002, {{1, 1, 1}, {2, 0.35, 1.6}, {3.01, 0.15, 2.4}, {4.2, 0.08, 4}}};
    if (name == "metal") return {0.001, {{1, 1, 1}, {1.51, 0.5, 1.3}, {2.76, 0.4, 2}, {4.07, 0.15, 3}}};
    if (name == "pluck") return {0.004, {{1, 1, 1}, {2, 0.45, 1.8}, {3, 0.22, 2.8}, {4, 0.1, 4}, {5, 0.04, 6}}};
    if (name == "wood") return {0.001, {{1, 1, 1}, {3.9, 0.25, 4}}};
    if (name == "pad") return {0.35, {{1, 0.6, 1}, {1.004, 0.4, 1}, {2, 0.15, 1.3}}};
    if (name == "noise") return {0.01, {}};
    throw Error("unknown voice " + name);
}

// "C4", "F#5".
double frequency_of(const std::string& note) {
    // The blanks stand for the black keys, so the position is the number of semitones above C: E
    // is 4, F is 5 and A is 9.
    const auto step = std::string("C D EF G A B").find(note[0]);
    if (note.size() < 2 || step == std::string::npos || !std::isdigit(note.back())) throw Error("unknown note " + note);
    const int semitones = static_cast<int>(step) + (note[1] == '#') + 12 * (note.back() - '0');
    // Semitone 57 is A4 (9 + 4 * 12), tuned to 440 Hz. C4 is 48, which gives about 261.6 Hz.
    return 440 * std::exp2((semitones - 57) / 12.0);
}

struct Part {
    Voice voice;
    double volume, decay, slide;
    bool wraps;  // what rings past the end sounds at the start, for a seamless loop
};

void add_note(std::vector<float>& mix, const Part& part, double start, double frequency) {
    // The generator has its default seed, so noise comes out the same on every run.
    std::minstd_rand random;
    double phase = 0, noise = 0;
    for (int i = 0; i < (part.voice.attack + part.decay) * sample_rate; ++i) {
        const size_t at = static_cast<size_t>(start * sample_rate) + i;
        if (at >= mix.size() && !part.wraps) return;
        // The fade begins after the attack and reaches 6 at the end of the decay, where e^-6
        // leaves about 0.25% of a partial with damping 1. Cutting off there is hardly audible.
        const double time = 1.0 * i / sample_rate, faded = 6 * std::max(0.0, time - part.voice.attack) / part.decay;
        // The slide is in semitones over one decay: 12 doubles the frequency by then. Summing the
        // turns into a phase keeps the wave unbroken while the pitch moves.
        const double turn =
            2 * std::numbers::pi * frequency * std::exp2(part.slide / 12 * time / part.decay) / sample_rate;
        phase += turn;
        double value = 0;
        for (const auto& [ratio, level, damping] : part.voice.partials) {
            value += level * std::sin(phase * ratio) * std::exp(-faded * damping);
        }
        if (part.voice.partials.empty()) {
            // A low-pass filter whose step grows with the pitch, so high notes let through
            // brighter noise. A step above 1 would overshoot, hence the limit.
            noise += (2.0 * random() / random.max() - 1 - noise) * std::min(turn, 1.0);
            value = 2 * noise * std::exp(-faded);
        }
        // The attack is a linear ramp from 0, which avoids a click. The index wraps round for
        // loops; other notes have returned before the end.
        mix[at % mix.size()] += value * part.volume * std::min(1.0, time / part.voice.attack);
    }
}

void add_layer(std::vector<float>& mix, Layer layer, bool wraps) {
    const auto number = [&](const char* key, const char* otherwise) {
        return Box{}.number(layer.take(key, otherwise));
    };
    const Part part{voice_named(layer.kind), number("volume", "0.3"), number("decay", "0.5"), number("slide", "0"),
                    wraps};
    const double step = number("step", "0.1"), repeats = number("repeat", "1");
    double time = number("start", "0");
    const auto score = layer.take("text");
    // All the known options are taken by now. The loop switch is removed by write_sound from the
    // first layer alone, so it is an error on any other.
    if (!layer.options.empty()) throw Error("unknown option " + layer.options.begin()->first);
    if (time < 0 || step < 0 || part.decay <= 0) throw Error("a time is out of range");
    // The time is not reset, so one pass follows the other.
    for (int pass = 0; pass < repeats; ++pass) {
        std::istringstream chords(score);
        for (std::string chord; chords >> chord; time += step) {
            // A rest still advances the time: with a step of 0.1, "C4 - E4" plays at 0 and 0.2.
            if (chord == "-") continue;
            for (const auto& note : split(chord, '+')) add_note(mix, part, time, frequency_of(note));
        }
    }
}

std::string encode_mp3(const std::vector<float>& samples) {
    const std::unique_ptr<lame_global_flags, int (*)(lame_t)> lame(lame_init(), lame_close);
    lame_set_in_samplerate(lame.get(), sample_rate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_brate(lame.get(), 96);
    lame_set_quality(lame.get(), 7);
    // The tag would be an extra frame at the front, to be completed after encoding.
    lame_set_bWriteVbrTag(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) throw Error("the MP3 encoder does not start");
    // LAME needs room for a quarter more bytes than samples plus a few thousand, which this
    // exceeds even for short sounds.
    const int count = static_cast<int>(samples.size()), room = 2 * count + 16384;
    std::vector<unsigned char> bytes(room);
    const int body =
        lame_encode_buffer_ieee_float(lame.get(), samples.data(), samples.data(), count, bytes.data(), room);
    // A negative result is an error code. It is passed on without flushing, so one test covers
    // both calls.
    const int tail = body < 0 ? body : lame_encode_flush(lame.get(), bytes.data() + body, room - body);
    if (tail < 0) throw Error("the MP3 encoder failed");
    return {bytes.begin(), bytes.begin() + body + tail};
}

}  // namespace

void write_sound(Entry entry, const std::string& path) {
    const double seconds = Box{}.number(entry.size);
    if (seconds < 0.01 || seconds > 600) throw Error("the length is out of range");
    // parse_layers returns at least one layer, so there is a front.
    const bool loops = !entry.layers.front().take("loop").empty();
    std::vector<float> mix(static_cast<size_t>(seconds * sample_rate));
    for (const auto& layer : entry.layers) add_layer(mix, layer, loops);
    constexpr float fade_out = sample_rate / 100.0f;
    for (size_t i = 0; i < mix.size(); ++i) {
        // tanh bends loud sums smoothly into the range -1 to 1. The last 10 ms fade to silence,
        // except in a loop, whose end has to meet its start.
        mix[i] = std::tanh(mix[i]) * (loops ? 1 : std::min(1.0f, (mix.size() - i) / fade_out));
    }
    write_file(path, encode_mp3(mix));
}

}  // namespace skin
