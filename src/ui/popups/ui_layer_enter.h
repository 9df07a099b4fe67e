// The popup that is shown while the client enters a room.
#pragma once

#include "ui/popups/ui_popups.h"

namespace hall {

class UILoadAnimation;

class UILayerEnter : public UIPopups {
public:
    // Opens with the zoom, or hides at once. False when there is no popup or it refused to open.
    static bool ShowLayerEnter(bool show);
    static UILayerEnter* Instance();
    bool init() override;

    void setTextEx(const std::string& text);

private:
    UILoadAnimation* m_animation = nullptr;
};

}  // namespace hall
