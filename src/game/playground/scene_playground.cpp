#include "game/playground/scene_playground.h"

#include "core/store/global_data.h"
#include "game/playground/layer_playground.h"
#include "ui/kit/stage.h"

namespace hall {
namespace {

// The scene's main layer. It takes the back and menu keys, and does nothing with them.
class UIPlaygroundRootGroup : public TouchGroup {
public:
    UIPlaygroundRootGroup() { setKeypadEnabled(true); }
};

}  // namespace

bool scene_playground::init() {
    if (!Scene::init()) return false;
    auto* root = make<UIPlaygroundRootGroup>();
    addChild(root);
    get_share_global_data()->set_main_layer(root);
    const ui::MainLayerAccess access(true);
    return ui::instance<layer_playground>() != nullptr;
}

}  // namespace hall
