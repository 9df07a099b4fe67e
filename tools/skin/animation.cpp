/*
 * Turns the layers of a table entry into a JSON description of clips plus trimmed PNG frames, and
 * writes flat JSON for plain data. write_animation takes the options of the whole clip from the
 * first layer, then gives each layer to write_layer, which fills tracks of [time, value] keys from
 * written keys, presets and frame numbers. Options are taken out of a layer before it is painted,
 * so the painter receives only the rest. The layers share one still image, onto which each paints
 * its first frame.
 */
#include "animation.h"

#include <json/json.h>

#include <cmath>
#include <numbers>

#include "painter.h"

namespace skin {
namespace {

// Gives a property's value from the preset's amount and the progress through one cycle.
struct Preset {
    const char* name;
    const char* property;
    double (*value)(double amount, double progress);
};

double wave(double progress) { return std::sin(2 * std::numbers::pi * progress); }
double swell(double progress) { return (1 - std::cos(2 * std::numbers::pi * progress)) / 2; }

// Two rows may share a name, as "ripple" does, so that one option drives two properties. "spin"
// and "ripple" end a cycle on another value than they start with; the rest return to their start.
constexpr Preset presets[] = {
    {"pulse", "scale", [](double amount, double t) { return 1 + amount * swell(t); }},
    {"spin", "rotation", [](double degrees, double t) { return degrees * t; }},
    {"sway", "rotation", [](double degrees, double t) { return degrees * wave(t); }},
    {"bob", "y", [](double pixels, double t) { return pixels * wave(t); }},
    {"drift", "x", [](double pixels, double t) { return pixels * wave(t); }},
    {"blink", "opacity", [](double depth, double t) { return 1 - depth * swell(t); }},
    {"ripple", "scale", [](double amount, double t) { return 1 + amount * t; }},
    {"ripple", "opacity", [](double, double t) { return 1 - t; }},
};

void add_key(Json::Value& track, double time, double value) {
    auto& key = track.append(Json::arrayValue);
    key.append(time);
    key.append(value);
}

// A preset is "amount,cycles,phase".
void take_presets(Layer& layer, double duration, Json::Value& tracks) {
    constexpr int keys_per_cycle = 24;
    for (const auto& preset : presets) {
        // The option is only looked at here and is taken out after the loop, because a second row
        // with the same name still needs it.
        if (!layer.has(preset.name)) continue;
        const auto numbers = Box{}.numbers(layer.get(preset.name));
        const double cycles = numbers.size() > 1 ? numbers[1] : 1, phase = numbers.size() > 2 ? numbers[2] : 0;
        // Two cycles make 48 steps and half a cycle makes 12. At least one step remains, since
        // count is a divisor below.
        const int count = std::max<int>(1, cycles * keys_per_cycle);
        // Assigning a new array drops what the track held, so a preset replaces written keys of
        // its property, and "sway" replaces "spin" when a layer has both.
        auto& track = tracks[preset.property] = Json::arrayValue;
        for (int i = 0; i <= count; ++i) {
            const double time = duration * i / count;
            // A phase of 0.25 adds 6 steps: the first key has progress 6/24, and step 18 wraps
            // round to 0.
            const double progress = (i + std::lround(phase * keys_per_cycle)) % keys_per_cycle * 1.0 / keys_per_cycle;
            // Where a cycle wraps, the end value and the start value get the same time. A "spin"
            // of 360 thus jumps from 360 to 0 at once instead of turning back during a whole step.
            if (progress == 0 && i > 0) add_key(track, time, preset.value(numbers[0], 1));
            add_key(track, time, preset.value(numbers[0], progress));
        }
    }
    for (const auto& preset : presets) layer.take(preset.name);
}

// A track is "key.property=seconds:value,...".
void take_keys(Layer& layer, const Box& box, Json::Value& tracks) {
    for (const std::string property : {"x", "y", "scale", "rotation", "opacity", "picture"}) {
        if (!layer.has("key." + property)) continue;
        for (const auto& key : split(layer.take("key." + property), ',')) {
            const auto parts = split(key, ':');
            if (parts.size() != 2) throw Error("a key is written seconds:value");
            add_key(tracks[property], box.number(parts[0]), box.number(parts[1]));
        }
    }
}

// The table's x and y keys count from where the layer stands.
void move_track(Json::Value& track, double offset) {
    // Without keys the track gets one at time 0, so the offset has something to act on: "at" 10
    // with no x keys gives the single key [0, 10].
    if (track.empty()) add_key(track, 0, 0);
    for (auto& key : track) key[1] = key[1].asDouble() + offset;
}

// Cuts off empty margins, equally on both sides so that the middle stays the pivot.
Image trimmed(const Image& image) {
    const auto ink = image.inked_area();
    // The smaller margin is cut on both sides, less one pixel that stays clear around the ink. In
    // a width of 100 with ink from 20 to 70, the margins are 20 and 30, so 19 goes from each side
    // and 62 remain. An image without ink keeps its full size, as -1 is raised to 0.
    const int x = std::max(0, std::min(ink.x, image.width() - ink.x - ink.width) - 1);
    const int y = std::max(0, std::min(ink.y, image.height() - ink.y - ink.height) - 1);
    return image.copy({x, y, image.width() - 2 * x, image.height() - 2 * y});
}

void write_json(const std::string& path, const Json::Value& value) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    // Six significant digits write 1/24 as 0.0416667.
    writer["precision"] = 6;
    write_file(path, Json::writeString(writer, value) + "\n");
}

// The layer and the box are copies, so taking options and counting frames here leaves the caller's
// own as they were.
Json::Value write_layer(const Table& table, Layer layer, Box box, double duration, const std::string& stem,
                        Image& still) {
    Json::Value result;
    take_keys(layer, box, result);
    take_presets(layer, duration, result);
    // A single number serves as both x and y, because front and back are then the same element.
    // The tracks are moved only after the presets have filled them, or "bob" and "drift" would
    // swing round 0 instead of this place.
    const auto at = box.numbers(layer.take("at", "0"));
    move_track(result["x"], at.front());
    move_track(result["y"], at.back());
    const int frames = box.number(layer.take("frames", "1"));
    // This must be asked before the loop, which adds a "picture" track itself when the table gives
    // none.
    const bool has_picture_keys = result.isMember("picture");
    // The frame number travels in box.index, which formulas read as "i", so frames can differ.
    for (box.index = 0; box.index < frames; ++box.index) {
        const auto picture = trimmed(paint_picture(table, {layer}, box));
        const auto path = stem + "_" + std::to_string(box.index) + ".png";
        picture.save(path);
        result["pictures"].append(path.substr(path.rfind('/') + 1));
        // Frames share the duration evenly: with 4 frames in 2 seconds, the last starts at 1.5.
        if (!has_picture_keys) add_key(result["picture"], duration * box.index / frames, box.index);
        if (box.index > 0) continue;
        // Both pictures are aligned by their centres. The y offset is subtracted because it counts
        // upwards in the table and downwards in pixels.
        still.paint(picture, (box.width - picture.width()) / 2 + at.front(),
                    (box.height - picture.height()) / 2 - at.back());
    }
    return result;
}

}  // namespace

Image write_animation(const Table& table, Entry entry, const std::string& path) {
    const auto box = Box{}.resized(entry.size);
    // This refers to the function's own copy of the entry. The clip's options have to be taken
    // before the loop hands the layers on.
    auto& first = entry.layers.front();
    const auto names = split(first.take("clips", "play"), ',');
    const double duration = box.number(first.take("time", "1"));
    Json::Value clip, root;
    clip["duration"] = duration;
    clip["loop"] = first.take("once").empty();
    auto still = paint_picture(table, {}, box);
    for (size_t i = 0; i < entry.layers.size(); ++i) {
        const auto stem = path.substr(0, path.rfind('.')) + "_layer" + std::to_string(i);
        clip["layers"].append(write_layer(table, entry.layers[i], box, duration, stem, still));
    }
    root["width"] = box.width;
    root["height"] = box.height;
    // Each name gets a full copy of the same clip; append returns the copy, which then receives
    // its name.
    for (const auto& name : names) root["clips"].append(clip)["name"] = name;
    write_json(path, root);
    return still;
}

void write_data(const Entry& entry, const std::string& path) {
    Json::Value root(Json::objectValue);
    for (const auto& [key, text] : entry.layers.front().options) {
        char* end = nullptr;
        const double number = std::strtod(text.c_str(), &end);
        // Text counts as a number only if strtod reads it to the end: "12" becomes the integer 12,
        // "1.5" a fraction, and "12px" stays text. Empty text is tested separately, since there
        // the end is reached without a number.
        if (text.empty() || *end) {
            root[key] = text;
        } else {
            root[key] = text.find('.') == std::string::npos ? Json::Value(static_cast<Json::Int64>(number)) : number;
        }
    }
    write_json(path, root);
}

}  // namespace skin
