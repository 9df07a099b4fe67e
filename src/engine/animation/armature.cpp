/*
 * Plays one clip of a shared, read-only Keyframes as a scene node. Starting a clip puts the time
 * at zero and schedules advance(), which moves the time on until the clip ends, stop() is called
 * or another clip starts. Drawing changes nothing: draw() works out the pose of each layer from
 * the clip and the time, so a stopped node goes on showing the pose at which it was left. Without
 * keyframes the playing and drawing methods return early and the duration is 0.
 */
#include "engine/animation/armature.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/animation/keyframes.h"
#include "engine/base/log.h"

namespace engine {
namespace {

constexpr const char* timer = "armature";

// Keyed x and y are offsets from the middle of the animation: in one 200 wide, x = 10 puts the
// picture's centre at 110. Rotation is keyed in degrees.
Transform pose_of(const Keyframes::Layer& layer, float time, Point middle) {
    const float scale = layer.scale.blendedAt(time);
    const float angle = layer.rotation.blendedAt(time) * std::numbers::pi_v<float> / 180;
    const float cosine = std::cos(angle) * scale, sine = std::sin(angle) * scale;
    return {cosine, -sine, sine, cosine, middle.x + layer.x.blendedAt(time), middle.y + layer.y.blendedAt(time)};
}

}  // namespace

Armature* Armature::create(const std::string& file) {
    auto* armature = make<Armature>();
    armature->m_file = file;
    armature->m_keyframes = Keyframes::load(file);
    if (armature->m_keyframes) armature->resize(armature->m_keyframes->size);
    return armature;
}

void Armature::playByIndex(int index, Repeat repeat) {
    if (!m_keyframes) return;
    if (index < 0 || index >= std::ssize(m_keyframes->clips))
        return log_error_once("missing clip in animation " + m_file);
    m_clip = index;
    m_time = 0;
    m_loops = repeat == Repeat::as_in_file ? m_keyframes->clips[m_clip].loops : repeat == Repeat::forever;
    schedule(timer, 0, {this, &Armature::advance});
}

void Armature::play(const std::string& name, Repeat repeat) {
    if (!m_keyframes) return;
    const auto& clips = m_keyframes->clips;
    // An unknown name gives the end of the list, so its index equals the number of clips and
    // playByIndex() rejects and logs it.
    playByIndex(static_cast<int>(std::ranges::find(clips, name, &Keyframes::Clip::name) - clips.begin()), repeat);
}

void Armature::stop() { unschedule(timer); }

void Armature::addNativeUse(NativeUse& use) const {
    if (!m_keyframes) return;
    for (const auto& clip : m_keyframes->clips) {
        for (const auto& layer : clip.layers) {
            for (const auto& picture : layer.pictures) use.addTexture(picture.texture);
        }
    }
}

void Armature::gotoAndPause(int frame) {
    stop();
    // Frame 90 is 1.5 seconds. A frame outside the clip gives its first or last pose.
    m_time = std::clamp(static_cast<float>(frame) / frames_per_second, 0.0f, duration());
}

bool Armature::isPlaying() const { return isScheduled(timer); }

int Armature::getCurrentFrame() const { return static_cast<int>(std::lround(m_time * frames_per_second)); }

float Armature::duration() const { return m_keyframes ? m_keyframes->clips[m_clip].duration : 0; }

void Armature::advance(float seconds) {
    m_time += seconds;
    if (m_loops) {
        // Keeps the overshoot, so that the loop stays even: in a clip of 2 seconds, 2.15 becomes
        // 0.15. The reader refuses a duration of 0, for which fmod would give NaN.
        m_time = std::fmod(m_time, duration());
    } else if (m_time >= duration()) {
        m_time = duration();
        stop();
    }
}

void Armature::draw(Renderer& renderer, const Transform& transform) {
    if (!m_keyframes) return;
    for (const auto& layer : m_keyframes->clips[m_clip].layers) {
        // Held, not blended, as the value is an index into the pictures. The reader has checked
        // its range, so there is no check here.
        const auto& picture = layer.pictures[static_cast<std::size_t>(layer.picture.heldAt(m_time))];
        // A keyed opacity above 1 cannot lift the result over the node's own.
        const float opacity = getOpacity() * std::clamp(layer.opacity.blendedAt(m_time), 0.0f, 1.0f);
        // The rectangle starts at minus half the picture's size, so that scale and rotation turn
        // about the picture's middle.
        picture.draw(renderer, transform * pose_of(layer, m_time, getLocalBounds().centre()),
                     {picture.size().centre() * -1, picture.size()}, getColor(), static_cast<std::uint8_t>(opacity));
    }
}

}  // namespace engine
