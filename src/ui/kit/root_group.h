// The main layer of a scene that consists of one screen-filling layer and the popups over it.
#pragma once

#include "core/store/global_data.h"
#include "engine/scene/scene.h"
#include "ui/kit/stage.h"

namespace hall::ui {

template <class Screen>
class RootGroup : public TouchGroup {
public:
    // Makes the scene's main layer, and on it the scene's Screen.
    static bool add_to(Scene* scene) {
        auto* root = make<RootGroup>();
        scene->addChild(root);
        get_share_global_data()->set_main_layer(root);
        // The scene may be made during a late reply to a panel of the last one.
        const StageScope scope(Stage::of(root));
        return instance<Screen>() != nullptr;
    }

    RootGroup() { setKeypadEnabled(true); }

    // A screen without a handler swallows the key.
    void keyBackClicked() override {
        if constexpr (requires(Screen screen) { screen.keyBackClicked(); }) {
            if (auto* screen = find_instance<Screen>()) screen->keyBackClicked();
        }
    }
};

}  // namespace hall::ui
