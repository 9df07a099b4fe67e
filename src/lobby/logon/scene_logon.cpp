#include "lobby/logon/scene_logon.h"

#include "lobby/logon/layer_logon.h"
#include "ui/kit/root_group.h"

namespace hall {

using UILogonRootGroup = ui::RootGroup<layer_logon>;

bool scene_logon::init() { return Scene::init() && UILogonRootGroup::add_to(this); }

}  // namespace hall
