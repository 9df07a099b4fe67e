// The functions of engine.pkg that are more than a member of their class. They bear their script names, which is how
// the generator's error messages know them.
#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/script/script_function.h"

namespace engine {

class Action;
class ClippingNode;
class Layout;
class Node;
class PageView;

namespace script {

using std::string;
using Strings = std::vector<std::string>;
using Actions = std::vector<Action*>;
using Nodes = std::vector<Node*>;

// Raises a script error unless the script made `child` and the tree stays a tree, of sane depth, with it below
// `parent`.
void require_attachable(lua_State* lua, Node* parent, Node* child);
// The same check of the tree for a node that goes into a member variable of `owner`.
void add_member(lua_State* lua, Node* owner, Node* member);

void retain(Ref* object, lua_State* lua);
void release(Ref* object, lua_State* lua);

void addChild(Node* parent, lua_State* lua, Node* child);
void addChild(Node* parent, lua_State* lua, Node* child, int z);
void removeFromParent(Node* node, lua_State* lua, bool clean_up);
// These two remove only what the script made.
Action* removeSelf(lua_State* lua);
void removeAllChildren(Node* node, lua_State* lua);
Nodes getChildren(Node* node);
void setStencil(ClippingNode* node, lua_State* lua, Node* stencil);
void addPage(PageView* view, lua_State* lua, Layout* page);

// A script's timers have names of their own, apart from those that the program has on the same node.
void schedule(Node* node, const string& name, float interval, const ScriptFunction& function);
void scheduleOnce(Node* node, const string& name, float delay, const ScriptFunction& function);
void unschedule(Node* node, const string& name);
bool isScheduled(Node* node, const string& name);

void addObserver(const string& name, const ScriptFunction& function);
void removeObserver(lua_State* lua, const string& name);
// Not a name that the program keeps for itself.
void post(const string& name, const string& text);

}  // namespace script

}  // namespace engine
