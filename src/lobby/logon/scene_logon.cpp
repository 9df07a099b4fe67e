#include "lobby/logon/scene_logon.h"

#include "core/store/global_data.h"
#include "lobby/logon/layer_logon.h"
#include "ui/kit/stage.h"

namespace hall {
namespace {

// The scene's main layer, which hears the keys.
class UILogonRootGroup : public TouchGroup {
public:
    UILogonRootGroup() { setKeypadEnabled(true); }

    void keyBackClicked() override {
        if (auto* layer = ui::find_instance<layer_logon>()) layer->keyBackClicked();
    }
};

}  // namespace

bool scene_logon::init() {
    auto* root = make<UILogonRootGroup>();
    addChild(root);
    get_share_global_data()->set_main_layer(root);
    const ui::MainLayerAccess access(true);
    return ui::instance<layer_logon>() != nullptr;
}

}  // namespace hall
