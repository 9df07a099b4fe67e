// One Lua state. The engine owns it and so does every call that runs in it, so it can be ended from within a call.
#pragma once

#include <lua.hpp>

#include <cstdint>

#include "engine/base/callback.h"
#include "engine/script/script_limits.h"
#include "engine/script/script_objects.h"
#include "engine/script/script_value.h"

namespace engine {

namespace script {

// Where the registry keeps the package table.
inline constexpr char package_key[] = "engine.package";

// The standard libraries, less every way to native code and processes.
int open_libraries(lua_State* lua);
// Replaces the pattern functions of the string library by ones that keep to the state's time bound.
int open_script_patterns(lua_State* lua);

}  // namespace script

class ScriptState : public Ref {
public:
    explicit ScriptState(const ScriptLimits& limits = {});
    ~ScriptState() override;
    // `lua` may be a coroutine.
    static ScriptState& of(lua_State* lua);

    lua_State* lua() const { return m_lua; }
    ScriptObjects& objects() { return m_objects; }

    // Null once the state has ended.
    Ref* lifetime() const { return m_lifetime; }
    void end() { m_lifetime = nullptr; }
    // Called once, when the state has stopped a call past its limits. The state has ended then.
    void setStopHandler(Callback<> handler) { m_on_stop = std::move(handler); }
    bool hasStopped() const { return m_stop_reason != nullptr; }
    // For native code that may run long: raises the stop when the call has run past its time or the state past its
    // memory.
    static void checkLimits(lua_State* lua) { watch(lua, nullptr); }

    ScriptResult run(std::string_view source, const std::string& name);
    ScriptResult callGlobal(const char* name, ScriptArguments arguments);
    ScriptResult callReference(int slot, ScriptArguments arguments);
    ScriptResult callNative(lua_CFunction function);
    void forget(int slot);

private:
    static void* allocate(void* state, void* block, std::size_t old_size, std::size_t new_size);
    static void watch(lua_State* lua, lua_Debug*);
    void watchEveryInstruction();
    void stopWithin(lua_State* lua, const char* reason);

    bool hasRoomFor(ScriptArguments arguments) const;
    void push(const ScriptArgument& argument);
    // Of the function on top of the stack, with the error handler below it.
    ScriptResult call(ScriptArguments arguments, const char* name);
    void beginOuterCall(const char* name);
    void endOuterCall();
    void pushErrorHandler() { lua_rawgeti(m_lua, LUA_REGISTRYINDEX, m_error_handler); }

    // Before the state, which allocates from its first moment.
    const ScriptLimits m_limits;
    const std::int64_t m_call_length;  // in nanoseconds, as the times below
    std::size_t m_used = 0;
    bool m_refused = false;  // an allocation past twice the cap
    bool m_closing = false, m_watching_closely = false;

    lua_State* m_lua;
    ScriptObjects m_objects;
    RefPtr<Ref> m_lifetime;
    int m_error_handler;
    int m_depth = 0;

    // Time that the calls have run ahead of their share; it runs down while the hall has the time.
    std::int64_t m_debt = 0, m_call_start = 0, m_call_end = 0, m_deadline = 0;
    const char* m_outer_call = "";  // valid while it runs
    const char* m_stop_reason = nullptr;
    bool m_stop_logged = false, m_stopped = false;
    Callback<> m_on_stop;
};

}  // namespace engine
