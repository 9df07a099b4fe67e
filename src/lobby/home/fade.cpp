#include "lobby/home/fade.h"

#include <cmath>

#include "engine/scene/action.h"

namespace hall {

namespace {

void set_tree_opacity(Node& node, std::uint8_t opacity) {
    node.setOpacity(opacity);
    for (const auto& child : node.getChildren()) set_tree_opacity(*child, opacity);
}

Action* fade_tree(float seconds, float from, float to) {
    return act::tween(seconds, [from, to](Node& node) {
        return [&node, from, to](float progress) {
            set_tree_opacity(node, static_cast<std::uint8_t>(std::lerp(from, to, progress)));
        };
    });
}

}  // namespace

void fade_tree_in(Node* node, float seconds, float delay) {
    node->stopAllActions();
    node->setVisible(delay == 0);
    set_tree_opacity(*node, 0);
    node->runAction(act::sequence({act::delay(delay), act::show(), fade_tree(seconds, 0, 255)}));
}

void fade_tree_out(Node* node, float seconds) {
    node->stopAllActions();
    node->runAction(act::sequence({fade_tree(seconds, node->getOpacity(), 0), act::hide()}));
}

}  // namespace hall
