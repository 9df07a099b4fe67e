// The lobby's scene: the home screen after logon.
#pragma once

#include "core/hall.h"
#include "engine/scene/scene.h"

namespace hall {

class scene_room : public Scene {
public:
    static scene_room* create() { return make<scene_room>(); }
    bool init() override;
};

}  // namespace hall
