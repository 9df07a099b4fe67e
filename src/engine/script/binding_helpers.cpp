/*
 * Changes the node tree, timers and notifications on a script's behalf. What attaches a node goes
 * first through require_attachable, which raises a script error before the native call, so a
 * refused node leaves the tree as it was. That check walks children, stencils and the members that
 * ScriptObjects records, and add_member extends that record, so its result shapes later checks.
 * Timers and observers pass to the node or the NotificationCenter, with names that are altered or
 * tested on the way.
 */
#include "engine/script/binding_helpers.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/notification_center.h"
#include "engine/scene/action.h"
#include "engine/scene/clipping_node.h"
#include "engine/script/script_state.h"
#include "engine/widgets/page_view.h"

namespace engine::script {

namespace {

// Drawing, entering and destroying a tree all recurse.
constexpr int deepest_tree = 100;

// Walks everything below `object`, where `depth` is how many nodes lie above it. Meeting `parent`
// there means a loop; the depth limit also ends the walk if members should lead round in a circle.
// Members are cast to Node unchecked, so only nodes may be recorded as such.
bool fits_below(const ScriptObjects& objects, Ref* parent, Ref* object, int depth) {
    if (object == parent || depth > deepest_tree) return false;
    const auto fits = [&](Ref* below) { return !below || fits_below(objects, parent, below, depth + 1); };
    const auto* node = static_cast<Node*>(object);
    const auto* clipping = dynamic_cast<const ClippingNode*>(node);
    return std::ranges::all_of(node->getChildren(), fits) && std::ranges::all_of(objects.membersOf(object), fits) &&
           (!clipping || fits(clipping->getStencil()));
}

// Counts `parent` and all above it: under a root the child starts at depth 1 and its own children
// at 2. A node with 100 above it still passes, one with 101 does not.
void require_tree(lua_State* lua, Node* parent, Node* child) {
    int depth = 0;
    for (const Node* above = parent; above; above = above->getParent()) ++depth;
    if (!fits_below(ScriptObjects::of(lua), parent, child, depth)) {
        luaL_error(lua, "the node would contain itself, or lie too deep");
    }
}

// "tick" becomes "script:tick". All four timer functions must go through here, or a timer could
// not be found again under the name it was given.
string timer_name(const string& name) { return "script:" + name; }

}  // namespace

void require_attachable(lua_State* lua, Node* parent, Node* child) {
    auto& objects = ScriptObjects::of(lua);
    objects.requireMade(lua, child);
    require_tree(lua, parent, child);
    // A widget may hand its children on to a member.
    for (Ref* member : objects.membersOf(parent)) {
        // A child that is already a member would be tested as its own parent here, and fits_below
        // would refuse it.
        if (member != child) require_attachable(lua, static_cast<Node*>(member), child);
    }
}

// The check comes first because the record is followed by every later walk of the tree.
void add_member(lua_State* lua, Node* owner, Node* member) {
    require_tree(lua, owner, member);
    ScriptObjects::of(lua).addMember(owner, member);
}

void retain(Ref* object, lua_State* lua) { ScriptObjects::of(lua).retain(lua, object); }

void release(Ref* object, lua_State* lua) { ScriptObjects::of(lua).release(lua, object); }

void addChild(Node* parent, lua_State* lua, Node* child) { addChild(parent, lua, child, child->getZOrder()); }

void addChild(Node* parent, lua_State* lua, Node* child, int z) {
    require_attachable(lua, parent, child);
    parent->addChild(child, z);
}

// A node that the script did not make raises an error here, whereas removeAllChildren passes over
// it silently.
void removeFromParent(Node* node, lua_State* lua, bool clean_up) {
    ScriptObjects::of(lua).requireMade(lua, node);
    node->removeFromParent(clean_up);
}

Action* removeSelf(lua_State* lua) {
    // The action may run after the state is gone, so it holds the state weakly and then does
    // nothing. Who made the node is asked when the action runs, not when it is created.
    const WeakRef<ScriptState> state = &ScriptState::of(lua);
    return act::call_with_node([state](Node* node) {
        if (state && state->objects().wasMade(node)) node->removeFromParent();
    });
}

void removeAllChildren(Node* node, lua_State* lua) {
    const auto children = getChildren(node);
    // Removing a child changes the parent's list and may drop the last reference to the child, so
    // the loop runs over a copy that owns its nodes.
    for (const auto& child : std::vector<RefPtr<Node>>(children.begin(), children.end())) {
        if (ScriptObjects::of(lua).wasMade(child)) child->removeFromParent();
    }
}

// A scroll view answers with the children of its inner container. The pointers are a copy of the
// list and own nothing.
Nodes getChildren(Node* node) {
    if (const auto* view = dynamic_cast<ScrollView*>(node)) node = view->getInnerContainer();
    if (!node) return {};
    return {node->getChildren().begin(), node->getChildren().end()};
}

void setStencil(ClippingNode* node, lua_State* lua, Node* stencil) {
    require_attachable(lua, node, stencil);
    node->setStencil(stencil);
}

void addPage(PageView* view, lua_State* lua, Layout* page) {
    require_attachable(lua, view, page);
    // Recorded only once the page has passed. From then on require_attachable skips the page among
    // the view's members.
    add_member(lua, view, page);
    view->addPage(page);
}

void schedule(Node* node, const string& name, float interval, const ScriptFunction& function) {
    node->schedule(timer_name(name), interval, function);
}

void scheduleOnce(Node* node, const string& name, float delay, const ScriptFunction& function) {
    node->scheduleOnce(timer_name(name), delay, function);
}

void unschedule(Node* node, const string& name) { node->unschedule(timer_name(name)); }

bool isScheduled(Node* node, const string& name) { return node->isScheduled(timer_name(name)); }

// Registered under the function's lifetime, with a copy of the function in the callback; the
// script gets the posted text as its one argument. Removal names no function, just a lifetime and
// the name.
void addObserver(const string& name, const ScriptFunction& function) {
    NotificationCenter::instance().addObserver(
        name, {function.lifetime(), [function](const Notification& posted) { function.call({posted.text}); }});
}

void post(const string& name, const string& text) {
    // A reserved name is logged and dropped without a script error, so the script runs on.
    if (!NotificationCenter::instance().isReserved(name)) return NotificationCenter::instance().post(name, text);
    log_info("script: only the program posts %s", name.c_str());
}

void removeObserver(lua_State* lua, const string& name) {
    NotificationCenter::instance().removeObserver(ScriptState::of(lua).lifetime(), name);
}

}  // namespace engine::script
