#include "game/playground/scene_playground.h"

#include "game/playground/layer_playground.h"
#include "ui/kit/root_group.h"

namespace hall {

using UIPlaygroundRootGroup = ui::RootGroup<layer_playground>;

bool scene_playground::init() { return Scene::init() && UIPlaygroundRootGroup::add_to(this); }

}  // namespace hall
