// The root of one screen's tree, and the layer in it that hears the keys.
#pragma once

#include "engine/scene/node.h"

namespace engine {

// Covers the visible area.
class Scene : public Node {
public:
    static Scene* create() { return make<Scene>(); }
    Scene();
};

// Holds a scene's widgets and covers the visible area. The topmost one with the keypad on gets the keys.
class TouchGroup : public Node {
public:
    static TouchGroup* create() { return make<TouchGroup>(); }
    TouchGroup();

    void setKeypadEnabled(bool enabled) { m_keypad_enabled = enabled; }
    bool isKeypadEnabled() const { return m_keypad_enabled; }
    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}

private:
    bool m_keypad_enabled = false;
};

}  // namespace engine
