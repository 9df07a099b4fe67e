// A fixture for tests of nodes and widgets: a player in front of an empty scene.
#pragma once

#include "support/player.h"

namespace test {

class Stage : public testing::Test {
protected:
    template <class T>
    T* place(T* node, engine::Point position, engine::Node* parent = nullptr) {
        node->setPosition(position);
        (parent ? parent : scene)->addChild(node);
        return node;
    }

    Player player;
    engine::Scene* scene = player.opens_stage();
};

}  // namespace test
