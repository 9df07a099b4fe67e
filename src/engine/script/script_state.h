// One Lua state. The engine owns it and so does every call that runs in it, so it can be ended from within a call.
#pragma once

#include <lua.hpp>

#include "engine/script/script_objects.h"
#include "engine/script/script_value.h"

namespace engine {

namespace script {

// Where the registry keeps the package table.
inline constexpr char package_key[] = "engine.package";

// The standard libraries, less every way to native code and processes.
int open_libraries(lua_State* lua);

}  // namespace script

class ScriptState : public Ref {
public:
    ScriptState();
    ~ScriptState() override;
    // `lua` may be a coroutine.
    static ScriptState& of(lua_State* lua);

    lua_State* lua() const { return m_lua; }
    ScriptObjects& objects() { return m_objects; }

    // Null once the state has ended.
    Ref* lifetime() const { return m_lifetime; }
    void end() { m_lifetime = nullptr; }

    ScriptResult run(std::string_view source, const std::string& name);
    ScriptResult callGlobal(const char* name, ScriptArguments arguments);
    ScriptResult callReference(int slot, ScriptArguments arguments);
    ScriptResult callNative(lua_CFunction function);
    void forget(int slot);

private:
    bool hasRoomFor(ScriptArguments arguments) const;
    void push(const ScriptArgument& argument);
    // Of the function on top of the stack, with the error handler below it.
    ScriptResult call(ScriptArguments arguments);
    void pushErrorHandler() { lua_rawgeti(m_lua, LUA_REGISTRYINDEX, m_error_handler); }

    lua_State* m_lua;
    ScriptObjects m_objects;
    RefPtr<Ref> m_lifetime;
    int m_error_handler;
    int m_depth = 0;
};

}  // namespace engine
