// What the hall's widget packages include first: the engine's binding support, and the types of member variables.
#pragma once

#include "core/hall.h"
#include "engine/script/binding.h"
#include "engine/script/binding_helpers.h"
#include "engine/widgets/edit_box.h"
#include "engine/widgets/label.h"

namespace engine::script {

// A variable that owns a node. Writing one is refused when the widget would come to own itself.
template <class T>
struct Member : RefPtr<T> {
    Member(const RefPtr<T>& node = {}) : RefPtr<T>(node) {}
};

using NodeMember = Member<Node>;
using EditBoxMember = Member<EditBox>;

struct LabelMembers : std::vector<RefPtr<Label>> {
    LabelMembers(const std::vector<RefPtr<Label>>& labels = {}) : std::vector<RefPtr<Label>>(labels) {}
};

template <class T>
inline constexpr const char* type_name<Member<T>> = "node";

template <class T>
bool convert(lua_State* lua, int index, Member<T>& member) {
    Node* owner = nullptr;
    T* node = nullptr;
    if (!convert(lua, 1, owner) || !convert(lua, index, node)) return false;
    add_member(lua, owner, node);
    member = RefPtr<T>(node);
    return true;
}

inline bool convert(lua_State* lua, int index, LabelMembers& labels) {
    std::vector<Member<Label>> members;
    if (!convert(lua, index, members)) return false;
    labels.assign(members.begin(), members.end());
    return true;
}

template <class T>
void push(lua_State* lua, const Member<T>& member) {
    ScriptObjects::of(lua).push(lua, member.get());
}

inline void push(lua_State* lua, const LabelMembers& labels) { push(lua, Nodes(labels.begin(), labels.end())); }

}  // namespace engine::script

using namespace hall;
using namespace engine::script;
