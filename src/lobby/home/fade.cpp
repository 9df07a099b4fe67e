#include "lobby/home/fade.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scene/action.h"
#include "engine/widgets/widget.h"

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

// A tree that fades takes no touch: what is half gone, or not yet there, must not act. Its widgets that took
// touch get it back when the fade ends, or when another fade of the same tree does.
struct paused_tree {
    WeakRef<Node> root;
    std::vector<WeakRef<Widget>> widgets;
};

std::vector<paused_tree>& paused_trees() {
    static std::vector<paused_tree> trees;
    std::erase_if(trees, [](const paused_tree& tree) { return !tree.root; });
    return trees;
}

void collect_touchable(Node& node, std::vector<WeakRef<Widget>>& widgets) {
    if (auto* widget = dynamic_cast<Widget*>(&node); widget && widget->isTouchEnabled()) {
        widget->setTouchEnabled(false);
        widgets.emplace_back(widget);
    }
    for (const auto& child : node.getChildren()) collect_touchable(*child, widgets);
}

void pause_touch(Node* root) {
    auto& trees = paused_trees();
    if (std::ranges::any_of(trees, [root](const paused_tree& tree) { return tree.root.get() == root; })) return;
    paused_tree tree{root, {}};
    collect_touchable(*root, tree.widgets);
    trees.push_back(std::move(tree));
}

void resume_touch(Node* root) {
    auto& trees = paused_trees();
    const auto tree = std::ranges::find_if(trees, [root](const paused_tree& each) { return each.root.get() == root; });
    if (tree == trees.end()) return;
    const auto widgets = std::move(tree->widgets);
    trees.erase(tree);
    for (const auto& widget : widgets) {
        if (widget) widget->setTouchEnabled(true);
    }
}

Action* resume_touch() {
    return act::call_with_node({[](Node* root) { resume_touch(root); }});
}

}  // namespace

void fade_tree_in(Node* node, float seconds, float delay) {
    node->stopAllActions();
    pause_touch(node);
    node->setVisible(delay == 0);
    set_tree_opacity(*node, 0);
    node->runAction(act::sequence({act::delay(delay), act::show(), fade_tree(seconds, 0, 255), resume_touch()}));
}

void fade_tree_out(Node* node, float seconds) {
    node->stopAllActions();
    pause_touch(node);
    node->runAction(act::sequence({fade_tree(seconds, node->getOpacity(), 0), act::hide(), resume_touch()}));
}

void stop_fade(Node* node) {
    node->stopAllActions();
    resume_touch(node);
}

}  // namespace hall
