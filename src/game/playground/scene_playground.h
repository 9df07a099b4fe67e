// The scene in which the player chooses a table. The room client opens and fills it.
#pragma once

#include "core/hall.h"
#include "engine/scene/scene.h"

namespace hall {

class scene_playground : public Scene {
public:
    static scene_playground* create() { return make<scene_playground>(); }
    bool init() override;
};

}  // namespace hall
