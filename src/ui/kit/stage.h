// A panel's life on the scene: the layer it is placed on, its one instance there, and what it hears meanwhile.
#pragma once

#include "core/hall.h"
#include "engine/base/notification_center.h"
#include "engine/base/shared.h"
#include "engine/scene/node.h"

namespace hall::ui {

// Where popups go. Null between scenes, and while a reply is handled for a panel whose scene has gone.
Node* main_layer();

// Puts the node above everything that was opened before.
void raise_to_top(Node* node);

// Takes the main layer away, or gives it back, until the end of the block.
class MainLayerAccess {
public:
    explicit MainLayerAccess(bool allowed);
    ~MainLayerAccess();
    MainLayerAccess(const MainLayerAccess&) = delete;
    MainLayerAccess& operator=(const MainLayerAccess&) = delete;

private:
    bool m_was_allowed;
};

// A panel counts only on the main layer that it was made for, and only until it leaves the stage.
class InstanceSlot {
public:
    void fill(Node* panel);
    Node* panel() const;

private:
    WeakRef<Node> m_panel, m_layer;
};

template <class T>
struct InstanceSlotOf : InstanceSlot {};

// This scene's T, or null.
template <class T>
T* find_instance() {
    return static_cast<T*>(shared<InstanceSlotOf<T>>().panel());
}

// Makes a panel that its scene creates and places itself the scene's T. Call it in the panel's init.
template <class T>
void adopt_instance(T* panel) {
    shared<InstanceSlotOf<T>>().fill(panel);
}

// This scene's T, made on the main layer at first use; it can be found during its own init. Null without a main layer.
template <class T>
T* instance(int z_order = 0) {
    if (auto* existing = find_instance<T>()) return existing;
    const RefPtr<Node> layer = main_layer();
    if (!layer) return nullptr;

    auto* panel = construct<T>();
    adopt_instance(panel);
    if (!panel->init()) {
        adopt_instance<T>(nullptr);
        return nullptr;
    }
    layer->addChild(panel, z_order);
    return panel;
}

// The node hears the notification from now (its init will do) until it leaves the stage. Nothing needs removing.
void observe(Node* node, const std::string& name, NotificationCenter::Observer observer);

template <class T, class F>
requires std::is_member_function_pointer_v<F>
void observe(T* node, const std::string& name, F member) {
    observe(node, name, NotificationCenter::Observer{node, member});
}

}  // namespace hall::ui
