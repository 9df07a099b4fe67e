#include "engine/script/script_state.h"

#include "engine/base/log.h"

// Generated from engine.pkg.
int tolua_engine_open(lua_State* lua);

namespace engine {

namespace {

constexpr char state_key[] = "engine.state";
// Lua does not watch the native stack, which a handler that causes its own event would use up.
constexpr int deepest_nesting = 64;
constexpr int working_slots = 10;

int add_traceback(lua_State* lua) {
    const char* message = lua_tostring(lua, 1);
    luaL_traceback(lua, lua, message ? message : "(the error is not a text)", 1);
    return 1;
}

void log_failure(lua_State* lua) {
    const char* message = lua_tostring(lua, -1);
    log_error("script error: %s", message ? message : "(no message)");
}

void read_result(lua_State* lua, ScriptResult& result) {
    switch (lua_type(lua, -1)) {
        case LUA_TBOOLEAN: result.value = lua_toboolean(lua, -1) != 0; break;
        case LUA_TNUMBER: result.value = lua_tonumber(lua, -1); break;
        case LUA_TSTRING: result.value = std::string(lua_tostring(lua, -1), lua_objlen(lua, -1)); break;
    }
}

}  // namespace

ScriptState::ScriptState() : m_lua(luaL_newstate()), m_objects(m_lua), m_lifetime(new Ref) {
    m_lifetime->release();
    lua_pushlightuserdata(m_lua, this);
    lua_setfield(m_lua, LUA_REGISTRYINDEX, state_key);
    lua_pushcfunction(m_lua, add_traceback);
    m_error_handler = luaL_ref(m_lua, LUA_REGISTRYINDEX);
    callNative(script::open_libraries);
    callNative(tolua_engine_open);
}

ScriptState::~ScriptState() { lua_close(m_lua); }

ScriptState& ScriptState::of(lua_State* lua) {
    lua_getfield(lua, LUA_REGISTRYINDEX, state_key);
    auto* state = static_cast<ScriptState*>(lua_touserdata(lua, -1));
    lua_pop(lua, 1);
    return *state;
}

ScriptResult ScriptState::run(std::string_view source, const std::string& name) {
    if (!hasRoomFor({})) return {};
    pushErrorHandler();
    if (luaL_loadbufferx(m_lua, source.data(), source.size(), ('@' + name).c_str(), "t") == 0) return call({});
    log_failure(m_lua);
    lua_pop(m_lua, 2);
    return {};
}

ScriptResult ScriptState::callGlobal(const char* name, ScriptArguments arguments) {
    if (!hasRoomFor(arguments)) return {};
    pushErrorHandler();
    // Raw, because nothing would catch the error of a script that forbids unknown globals.
    lua_pushstring(m_lua, name);
    lua_rawget(m_lua, LUA_GLOBALSINDEX);
    if (!lua_isnil(m_lua, -1)) return call(arguments);
    log_error("script error: there is no global function '%s'", name);
    lua_pop(m_lua, 2);
    return {};
}

ScriptResult ScriptState::callReference(int slot, ScriptArguments arguments) {
    if (!hasRoomFor(arguments)) return {};
    pushErrorHandler();
    lua_rawgeti(m_lua, LUA_REGISTRYINDEX, slot);
    return call(arguments);
}

ScriptResult ScriptState::callNative(lua_CFunction function) {
    if (!hasRoomFor({})) return {};
    pushErrorHandler();
    lua_pushcfunction(m_lua, function);
    return call({});
}

void ScriptState::forget(int slot) {
    if (lua_checkstack(m_lua, 1)) luaL_unref(m_lua, LUA_REGISTRYINDEX, slot);
}

bool ScriptState::hasRoomFor(ScriptArguments arguments) const {
    if (m_depth == 0) return true;
    if (m_depth < deepest_nesting && lua_checkstack(m_lua, static_cast<int>(arguments.size()) + working_slots)) {
        return true;
    }
    log_error("script error: calls are nested too deeply");
    return false;
}

void ScriptState::push(const ScriptArgument& argument) {
    if (const auto* number = std::get_if<double>(&argument.value)) {
        lua_pushnumber(m_lua, *number);
    } else if (const auto* text = std::get_if<std::string_view>(&argument.value)) {
        lua_pushlstring(m_lua, text->data(), text->size());
    } else if (const auto* flag = std::get_if<bool>(&argument.value)) {
        lua_pushboolean(m_lua, *flag);
    } else {
        m_objects.push(m_lua, std::get<Ref*>(argument.value));
    }
}

ScriptResult ScriptState::call(ScriptArguments arguments) {
    const RefPtr<ScriptState> kept = this;
    const int count = static_cast<int>(arguments.size());
    for (const auto& argument : arguments) push(argument);

    ScriptResult result;
    ++m_depth;
    result.completed = lua_pcall(m_lua, count, 1, -count - 2) == 0;
    --m_depth;
    if (result.completed) {
        read_result(m_lua, result);
    } else {
        log_failure(m_lua);
    }
    lua_pop(m_lua, 2);
    if (m_depth == 0) m_objects.unpin();
    return result;
}

}  // namespace engine
