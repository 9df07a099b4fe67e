/*
 * Reads animation files from JSON into Keyframes and samples their tracks. Keyframes::load() looks
 * for a copy still in use, and otherwise read_file() checks the size of the text, parses it and
 * builds clips, layers and tracks. The readers throw a JSON exception at the first value that does
 * not fit, and read_file() turns it into a log entry and null. What passes keeps the rules that
 * playback relies on without checking: at least one clip, positive durations, tracks with sorted
 * keys, and picture indices in range.
 */
#include "engine/animation/keyframes.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string_view>

#include "engine/base/log.h"
#include "engine/base/shared.h"
#include "engine/io/file_utils.h"

namespace engine {
namespace {

struct LoadedKeyframes {
    // Weak, so that the cache keeps no animation alive. An entry whose animation has gone stays
    // and is filled again by the next load.
    std::map<std::string, std::weak_ptr<const Keyframes>> by_path;
};

// Fails the way the JSON reader does on a value of the wrong type.
void require(bool holds) {
    if (!holds) throw Json::RuntimeError("not an animation");
}

// A missing member reads as null, which is not numeric and fails here. So does a number too large
// for a float, such as 1e39.
float read_number(const Json::Value& value) {
    require(value.isNumeric() && std::isfinite(value.asFloat()));
    return value.asFloat();
}

Track read_track(const Json::Value& keys, float at_rest) {
    // A property that the file leaves out gets a single key, which gives its resting value at any
    // time.
    if (keys.empty()) return {{{0, at_rest}}};
    require(keys.isArray());
    Track track;
    for (const auto& key : keys) track.keys.push_back({read_number(key[0]), read_number(key[1])});
    // Equal times are allowed and make a jump: with keys (1, 10) and (1, 50) the value nears 10
    // before time 1 and is 50 from then on.
    require(std::ranges::is_sorted(track.keys, {}, &Track::Key::time));
    return track;
}

Keyframes::Layer read_layer(const Json::Value& json, const std::string& folder) {
    Keyframes::Layer layer{.x = read_track(json["x"], 0),
                           .y = read_track(json["y"], 0),
                           .scale = read_track(json["scale"], 1),
                           .rotation = read_track(json["rotation"], 0),
                           .opacity = read_track(json["opacity"], 1),
                           .picture = read_track(json["picture"], 0)};
    for (const auto& name : json["pictures"]) layer.pictures.emplace_back().load(folder + name.asString());
    // The pictures must be listed before this check. A layer without any fails it, since even the
    // resting index 0 is then out of range.
    for (const auto& key : layer.picture.keys) require(key.value >= 0 && key.value < layer.pictures.size());
    return layer;
}

Keyframes read_keyframes(const Json::Value& json, const std::string& folder) {
    Keyframes keyframes{.size = {read_number(json["width"]), read_number(json["height"])}};
    for (const auto& entry : json["clips"]) {
        Keyframes::Clip clip{entry["name"].asString(), read_number(entry["duration"]), entry["loop"].asBool()};
        require(clip.duration > 0);
        for (const auto& layer : entry["layers"]) clip.layers.push_back(read_layer(layer, folder));
        keyframes.clips.push_back(std::move(clip));
    }
    // A new Armature stands at clip 0 without asking whether there is one.
    require(!keyframes.clips.empty());
    return keyframes;
}

// Animations are some kilobytes; a package's file could be far larger, and its values are held while it is read.
constexpr std::size_t largest_animation = 4 << 20;
// Some hundred bytes each while they are read: the largest animations hold a few thousand.
constexpr std::size_t most_values = 1 << 16;

// A value for each bracket and separator outside the texts. JSON has no slash there, so no comment hides one.
bool has_few_values(std::string_view text) {
    // Starts at one for the outermost value. The count may run high but not low: {"a":[1,2]} holds
    // four values and counts as five.
    std::size_t values = 1;
    bool in_string = false;
    for (std::size_t at = 0; at < text.size() && values <= most_values; ++at) {
        const char c = text[at];
        if (in_string) {
            // Skips the escaped character, so that \" does not end the text.
            if (c == '\\') ++at;
            in_string = c != '"';
        } else if (c == '/') {
            return false;
        } else {
            in_string = c == '"';
            values += c == '[' || c == '{' || c == ',' || c == ':';
        }
    }
    return values <= most_values;
}

std::shared_ptr<const Keyframes> read_file(const std::string& file) {
    const auto text = FileUtils::instance().read(file);
    if (!text) {
        log_error_once("missing animation " + file);
        return nullptr;
    }
    // Both checks come before the parser, whose values take far more memory than the text.
    if (text->size() > largest_animation || !has_few_values(*text)) {
        log_error_once("animation too large, or with comments: " + file);
        return nullptr;
    }
    try {
        Json::CharReaderBuilder builder;
        builder["allowComments"] = false;
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value json;
        require(reader->parse(text->data(), text->data() + text->size(), &json, nullptr));
        // Picture names are relative to the animation's folder. For a file without a slash,
        // rfind() gives npos, which plus one is 0, and the folder is empty.
        return std::make_shared<Keyframes>(read_keyframes(json, file.substr(0, file.rfind('/') + 1)));
    } catch (const Json::Exception&) {
        log_error_once("corrupt animation " + file);
        return nullptr;
    }
}

// The first key strictly later than the time, or the end.
auto first_after(const std::vector<Track::Key>& keys, float time) {
    return std::ranges::upper_bound(keys, time, {}, &Track::Key::time);
}

}  // namespace

float Track::blendedAt(float time) const {
    const auto next = first_after(keys, time);
    if (next == keys.begin() || next == keys.end()) return heldAt(time);
    const auto& last = next[-1];
    // The next key is strictly later than the time and the last one is not, so the divisor is
    // above zero even where keys share a time.
    return std::lerp(last.value, next->value, (time - last.time) / (next->time - last.time));
}

float Track::heldAt(float time) const {
    const auto next = first_after(keys, time);
    return next == keys.begin() ? next->value : next[-1].value;
}

std::shared_ptr<const Keyframes> Keyframes::load(const std::string& file) {
    auto& loaded = shared<LoadedKeyframes>().by_path[FileUtils::instance().fullPath(file)];
    auto keyframes = loaded.lock();
    // A failed read stores null, so the next load tries the file again.
    if (!keyframes) loaded = keyframes = read_file(file);
    return keyframes;
}

}  // namespace engine
