// The hall as the engine sees it: sets up the display, the store and the first scene.
#pragma once

#include "app/application.h"
#include "engine/app/application.h"

namespace hall {

class class_app_delegate : public Application {
public:
    class_app_delegate();
    ~class_app_delegate() override;

    bool onLaunched() override;
    void onEnterBackground() override;
    void onEnterForeground() override;

private:
    class_application m_application;
};

}  // namespace hall
