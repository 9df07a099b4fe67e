// The first screen, and the one to which every change of account returns.
#pragma once

#include "core/hall.h"
#include "engine/scene/scene.h"

namespace hall {

class scene_logon : public Scene {
public:
    static scene_logon* create() { return make<scene_logon>(); }
    bool init() override;
};

}  // namespace hall
