#include "ui/kit/stage.h"

#include <algorithm>
#include <vector>

#include "core/store/global_data.h"
#include "engine/scene/scene.h"

namespace hall::ui {

namespace {

// The innermost block's stage; none outside every block.
struct Scopes {
    const Stage* innermost = nullptr;
};

Node* running_layer() {
    Node* layer = get_share_global_data()->get_main_layer();
    return layer && !layer->hasLeftStage() ? layer : nullptr;
}

}  // namespace

Stage Stage::current() { return of(running_layer()); }

Stage Stage::of(Node* main_layer) {
    Stage stage;
    stage.m_layer = main_layer;
    return stage;
}

Node* Stage::layer() const {
    Node* layer = m_layer;
    return layer && layer == running_layer() ? layer : nullptr;
}

StageScope::StageScope(Stage stage)
    : m_outer(std::exchange(shared<Scopes>().innermost, &m_stage)), m_stage(std::move(stage)) {}

StageScope::~StageScope() { shared<Scopes>().innermost = m_outer; }

Node* main_layer() {
    const Stage* stage = shared<Scopes>().innermost;
    return stage ? stage->layer() : running_layer();
}

namespace {

// Numbers the popups on the raised one's layer again from the band's start, in the order they stand, and answers
// the number above them.
int renumber_popups(Node* raised) {
    using store = class_global_data;
    int next = store::first_popup_zorder;
    if (const Node* layer = raised->getParent()) {
        for (const auto& child : std::vector(layer->getChildren())) {
            const int z = child->getZOrder();
            if (child != raised && z >= store::first_popup_zorder && z <= store::last_popup_zorder) {
                child->setZOrder(std::min(next++, store::last_popup_zorder));
            }
        }
    }
    return std::min(next, store::last_popup_zorder);
}

}  // namespace

// However many popups one scene shows, none of them climbs over what is fixed above the band.
void raise_to_top(Node* node) {
    auto* store = get_share_global_data();
    int z = store->get_global_zorder();
    if (z > class_global_data::last_popup_zorder) {
        z = renumber_popups(node);
        store->restart_global_zorder(z + 1);
    }
    node->setZOrder(z);
}

void InstanceSlot::fill(Node* panel) {
    m_panel = panel;
    m_layer = main_layer();
}

Node* InstanceSlot::panel() const {
    const bool current = m_panel && !m_panel->hasLeftStage() && m_layer && m_layer == main_layer();
    return current ? m_panel.get() : nullptr;
}

void observe(Node* node, const std::string& name, NotificationCenter::Observer observer) {
    const auto while_on_stage = [node, observer = std::move(observer)](const Notification& notification) {
        if (node->hasLeftStage()) return;
        // The observer belongs to this scene, even when the news comes from a reply to the last one.
        const StageScope scope(Stage::current());
        observer(notification);
    };
    NotificationCenter::instance().addObserver(name, {node, while_on_stage});
}

}  // namespace hall::ui
