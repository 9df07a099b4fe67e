/*
 * Keeps a Lua function in the registry, in a slot that copies of a ScriptFunction share and the
 * last one frees. The state is held weakly, so once it is gone lifetime() is null and a call
 * returns an empty result.
 */
#include "engine/script/script_function.h"

#include "engine/script/script_state.h"

namespace engine {

struct ScriptFunction::Reference {
    Reference(lua_State* lua, int index) : state(&ScriptState::of(lua)) {
        // luaL_ref() pops what it stores, so a copy goes in and the caller's stack stays as it
        // was.
        lua_pushvalue(lua, index);
        slot = luaL_ref(lua, LUA_REGISTRYINDEX);
    }
    ~Reference() {
        if (state) state->forget(slot);
    }

    WeakRef<ScriptState> state;
    int slot;
};

ScriptFunction::ScriptFunction(lua_State* lua, int index) : m_reference(std::make_shared<Reference>(lua, index)) {}

Ref* ScriptFunction::lifetime() const {
    return m_reference && m_reference->state ? m_reference->state->lifetime() : nullptr;
}

ScriptResult ScriptFunction::call(ScriptArguments arguments) const {
    if (!*this) return {};
    return m_reference->state->callReference(m_reference->slot, arguments);
}

}  // namespace engine
