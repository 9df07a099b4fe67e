/*
 * Shows a shared popup with a loading animation: opening takes the usual zoom, while hiding goes
 * round it.
 */
#include "ui/popups/ui_layer_enter.h"

#include "ui/kit/layout.h"
#include "ui/kit/stage.h"
#include "ui/widgets/ui_load_animation.h"

namespace hall {

bool UILayerEnter::ShowLayerEnter(bool show) {
    auto* popup = Instance();
    if (!popup) return false;
    if (show) return popup->openPopups(false);
    // Without closePopups there is no closing zoom, and no close callback runs.
    popup->setVisible(false);
    return true;
}

UILayerEnter* UILayerEnter::Instance() { return ui::instance<UILayerEnter>(); }

bool UILayerEnter::init() {
    if (!UIPopups::init()) return false;
    SetPopupGui("scene_room_new/img_gui.png");
    SetSizeP({484, 272});
    // The base init leaves the popup hidden; this makes it visible from its creation.
    setVisible(true);
    m_animation = ui::add(GetPopupGui(), UILoadAnimation::create());
    m_animation->setColorEx({171, 121, 94});
    return true;
}

void UILayerEnter::setTextEx(const std::string& text) {
    m_animation->switchType(UILoadAnimation::spinning);
    m_animation->setTextEx(text);
}

}  // namespace hall
