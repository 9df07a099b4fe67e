// A panel's life on the scene: the layer it is placed on, its one instance there, and what it hears meanwhile.
#pragma once

#include "core/hall.h"
#include "engine/base/notification_center.h"
#include "engine/base/shared.h"
#include "engine/scene/node.h"

namespace hall::ui {

// The main layer of one scene, which popups, hints and Show… entries go on. A stage whose scene has gone has no layer.
class Stage {
public:
    // The running scene's, or none between scenes.
    static Stage current();
    static Stage of(Node* main_layer);

    // Null once the scene has gone, or when another scene's main layer has taken its place.
    Node* layer() const;

private:
    WeakRef<Node> m_layer;
};

// Code runs for the running scene, unless a block says for which stage it runs: a reply for the scene it was sent
// from, a scene's set-up for that scene, a notification for the scene of its observer. Blocks nest.
class StageScope {
public:
    explicit StageScope(Stage stage);
    ~StageScope();
    StageScope(const StageScope&) = delete;
    StageScope& operator=(const StageScope&) = delete;

private:
    const Stage* m_outer;
    Stage m_stage;
};

// Where popups go: the layer of the stage that the code runs for. Null between scenes, and while a reply is handled for
// a scene that has gone.
Node* main_layer();

// Puts the node above everything that was opened before.
void raise_to_top(Node* node);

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
