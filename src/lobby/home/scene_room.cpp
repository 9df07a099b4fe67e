#include "lobby/home/scene_room.h"

#include "lobby/home/layer_room.h"
#include "ui/kit/root_group.h"

namespace hall {

using UIRoomRootGroup = ui::RootGroup<layer_room>;

bool scene_room::init() { return Scene::init() && UIRoomRootGroup::add_to(this); }

}  // namespace hall
