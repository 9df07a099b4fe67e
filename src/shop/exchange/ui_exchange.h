// The exchange window, with a tab each for red packets, prizes and the history.
#pragma once

#include "ui/popups/ui_control.h"

namespace hall {

class UIExchange : public UIControl {
public:
    static void ShowExchange(bool show);
    bool init() override;
};

}  // namespace hall
