#include "ui/kit/stage.h"

#include "core/store/global_data.h"
#include "engine/scene/scene.h"

namespace hall::ui {

namespace {

struct Access {
    bool allowed = true;
};

}  // namespace

Node* main_layer() {
    if (!shared<Access>().allowed) return nullptr;
    Node* layer = get_share_global_data()->get_main_layer();
    return layer && !layer->hasLeftStage() ? layer : nullptr;
}

void raise_to_top(Node* node) { node->setZOrder(get_share_global_data()->get_global_zorder()); }

MainLayerAccess::MainLayerAccess(bool allowed) : m_was_allowed(std::exchange(shared<Access>().allowed, allowed)) {}

MainLayerAccess::~MainLayerAccess() { shared<Access>().allowed = m_was_allowed; }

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
        const MainLayerAccess access(true);
        observer(notification);
    };
    NotificationCenter::instance().addObserver(name, {node, while_on_stage});
}

}  // namespace hall::ui
