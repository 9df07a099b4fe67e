// The button used almost everywhere: it shrinks a little while pressed, with everything placed on it.
#pragma once

#include <vector>

#include "core/hall.h"
#include "engine/widgets/button.h"

namespace hall {

class UIButtonExSmall : public Button {
public:
    static UIButtonExSmall* create() { return make<UIButtonExSmall>(); }

    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;

private:
    struct Shrunk {
        WeakRef<Node> node;
        Point resting_scale;
    };

    void shrink_content();
    void restore_content();

    std::vector<Shrunk> m_shrunk;
};

}  // namespace hall
