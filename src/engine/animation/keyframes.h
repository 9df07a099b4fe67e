// The content of an animation file. docs/animation.md describes the format.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/picture.h"

namespace engine {

// One property over time.
struct Track {
    struct Key {
        float time, value;
    };
    std::vector<Key> keys;  // in order of time, and at least one

    float blendedAt(float time) const;
    float heldAt(float time) const;
};

struct Keyframes {
    struct Layer {
        std::vector<Picture> pictures;
        Track x, y, scale, rotation, opacity, picture;
    };
    struct Clip {
        std::string name;
        float duration;
        bool loops;
        std::vector<Layer> layers;  // from back to front
    };

    Size size;
    std::vector<Clip> clips;  // at least one

    // All who hold a file share one copy, which goes with the last of them.
    // Null, and logged once, when it is missing or corrupt.
    static std::shared_ptr<const Keyframes> load(const std::string& file);
};

}  // namespace engine
