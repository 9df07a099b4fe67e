#include "lobby/home/scene_room.h"

#include "core/store/global_data.h"
#include "lobby/home/layer_room.h"
#include "ui/kit/stage.h"

namespace hall {

namespace {

// The scene's main layer; it hands the back key to the lobby.
class UIRoomRootGroup : public TouchGroup {
public:
    UIRoomRootGroup() { setKeypadEnabled(true); }

    void keyBackClicked() override {
        if (auto* lobby = ui::find_instance<layer_room>()) lobby->keyBackClicked();
    }
};

}  // namespace

bool scene_room::init() {
    if (!Scene::init()) return false;
    auto* root = make<UIRoomRootGroup>();
    addChild(root);
    get_share_global_data()->set_main_layer(root);
    const ui::MainLayerAccess access(true);
    return ui::instance<layer_room>() != nullptr;
}

}  // namespace hall
