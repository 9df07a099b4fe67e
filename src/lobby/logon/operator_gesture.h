// The hidden way to the operator panel: three taps on the screen's top left corner, then three on the bottom left and
// three on the bottom right.
#pragma once

#include "core/hall.h"
#include "engine/scene/node.h"

namespace hall {

class operator_gesture : public Node {
public:
    static operator_gesture* create(Callback<> on_complete) { return make<operator_gesture>(std::move(on_complete)); }
    using Node::init;
    bool init(Callback<> on_complete);

private:
    void on_corner(int corner);

    Callback<> m_on_complete;
    std::vector<int> m_last_taps;
};

}  // namespace hall
