// A node that plays the clips of an animation file. It holds the file itself: there is nothing to load or unload.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/scene/node.h"

namespace engine {

struct Keyframes;

// Has the file's size, takes no touches, and fades as a whole with its opacity.
class Armature : public Node {
public:
    static constexpr int frames_per_second = 60;
    enum class Repeat { as_in_file, once, forever };

    // Stands at the start of the first clip. With a missing or corrupt file it draws nothing.
    static Armature* create(const std::string& file);

    // From the clip's start. One that does not loop holds its last pose. A clip that the file lacks is logged.
    void playByIndex(int index, Repeat repeat = Repeat::as_in_file);
    void play(const std::string& name, Repeat repeat = Repeat::as_in_file);
    // Holds the present pose.
    void stop();
    void gotoAndPause(int frame);

    bool isPlaying() const;
    int getCurrentFrame() const;
    std::string shownPicture() const override { return m_keyframes ? m_file : std::string(); }
    void addNativeUse(NativeUse& use) const override;

protected:
    void draw(Renderer& renderer, const Transform& transform) override;

private:
    void advance(float seconds);
    float duration() const;

    std::string m_file;
    std::shared_ptr<const Keyframes> m_keyframes;
    std::size_t m_clip = 0;
    float m_time = 0;
    bool m_loops = false;
};

}  // namespace engine
