#include "engine/script/script_state.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "engine/base/log.h"
#include "engine/script/bounded_patterns.h"
#include "engine/script/script_engine.h"

// Generated from engine.pkg.
int tolua_engine_open(lua_State* lua);

namespace engine {

namespace {

constexpr char state_key[] = "engine.state";
// Lua does not watch the native stack, which a handler that causes its own event would use up.
constexpr int deepest_nesting = 64;
constexpr int working_slots = 10;

// Often enough to stop within a few milliseconds, rarely enough to cost little.
constexpr int instructions_between_checks = 1000;
// Each second of the hall's own time pays back this many seconds that the scripts ran ahead: they may take three
// quarters of the time for as long as they like, but no more for longer than a call may run.
constexpr std::int64_t hall_time_pays_back = 3;
constexpr char ran_too_long[] = "it ran too long", grew_too_large[] = "it took too much memory";

constexpr double nanoseconds_per_second = 1e9;
// Past any bound a player would wait for, and far from overflowing the sums below.
constexpr std::int64_t longest_call = std::int64_t{1} << 60;

// Not the injected clock: a script that never returns must be stopped in real time, whatever a test steps. The coarse
// clock is exact to a few milliseconds, and costs much less in every call; whole nanoseconds keep the sums of every
// call free of divisions.
std::int64_t real_nanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

std::int64_t nanoseconds_of(double seconds) {
    return static_cast<std::int64_t>(
        std::clamp(seconds * nanoseconds_per_second, 0.0, static_cast<double>(longest_call)));
}

int add_traceback(lua_State* lua) {
    const char* message = lua_tostring(lua, 1);
    luaL_traceback(lua, lua, message ? message : "(the error is not a text)", 1);
    return 1;
}

void log_failure(lua_State* lua) {
    const char* message = lua_tostring(lua, -1);
    ScriptEngine::instance().reportFault(message ? message : "(no message)");
}

// Calls upvalue 1 with the arguments on the stack, and returns all it returns.
int forward(lua_State* lua) {
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_insert(lua, 1);
    lua_call(lua, lua_gettop(lua) - 1, LUA_MULTRET);
    return lua_gettop(lua);
}

// A stop is raised between two instructions, where no further check runs until the stack has unwound: a script's
// error handler would then run unbounded. So it is not called for a stop.
int call_handler_unless_stopping(lua_State* lua) {
    if (ScriptState::of(lua).hasStopped()) return 1;
    return forward(lua);
}

int guarded_xpcall(lua_State* lua) {
    luaL_checkany(lua, 2);
    lua_pushvalue(lua, 2);
    lua_pushcclosure(lua, call_handler_unless_stopping, 1);
    lua_replace(lua, 2);
    return forward(lua);
}

int guard_error_handlers(lua_State* lua) {
    lua_getglobal(lua, "xpcall");
    lua_pushcclosure(lua, guarded_xpcall, 1);
    lua_setglobal(lua, "xpcall");
    return 0;
}

void read_result(lua_State* lua, ScriptResult& result) {
    switch (lua_type(lua, -1)) {
        case LUA_TBOOLEAN: result.value = lua_toboolean(lua, -1) != 0; break;
        case LUA_TNUMBER: result.value = lua_tonumber(lua, -1); break;
        case LUA_TSTRING: result.value = std::string(lua_tostring(lua, -1), lua_objlen(lua, -1)); break;
    }
}

}  // namespace

int script::open_script_patterns(lua_State* lua) {
    static constexpr script::PatternBound state_bound{[](lua_State* state) { ScriptState::checkLimits(state); }};
    script::open_bounded_patterns(lua, state_bound);
    return 0;
}

ScriptState::ScriptState(const ScriptLimits& limits)
    : m_limits(limits),
      m_call_length(nanoseconds_of(limits.call_seconds)),
      m_lua(lua_newstate(allocate, this)),
      m_objects(m_lua, limits.native_bytes),
      m_lifetime(new Ref) {
    m_lifetime->release();
    lua_pushlightuserdata(m_lua, this);
    lua_setfield(m_lua, LUA_REGISTRYINDEX, state_key);
    lua_pushcfunction(m_lua, add_traceback);
    m_error_handler = luaL_ref(m_lua, LUA_REGISTRYINDEX);
    callNative(script::open_libraries);
    callNative(guard_error_handlers);
    callNative(script::open_script_patterns);
    callNative(tolua_engine_open);
    // Compiled code runs no hooks, so nothing could stop an endless loop. Card games do not need the speed.
    luaJIT_setmode(m_lua, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
    lua_sethook(m_lua, watch, LUA_MASKCOUNT, instructions_between_checks);
    lua_gc(m_lua, LUA_GCCOLLECT, 0);
}

ScriptState::~ScriptState() {
    // Only native finalizers run now, and each must be able to free what it holds.
    m_closing = true;
    lua_close(m_lua);
}

void* ScriptState::allocate(void* owner, void* block, std::size_t old_size, std::size_t new_size) {
    auto& state = *static_cast<ScriptState*>(owner);
    if (new_size == 0) {
        std::free(block);
        state.m_used -= old_size;
        return nullptr;
    }
    const auto cap = state.m_limits.bytes, used = state.m_used - old_size + new_size;
    if (new_size > old_size && used > 2 * cap && !state.m_closing) {
        state.m_refused = true;
        if (state.m_lua) state.watchEveryInstruction();
        return nullptr;
    }
    void* moved = std::realloc(block, new_size);
    if (!moved) return nullptr;
    // The next instruction looks, while the stack that grew is still there to be traced.
    if (used > cap && state.m_used <= cap && state.m_lua) state.watchEveryInstruction();
    state.m_used = used;
    return moved;
}

void ScriptState::watchEveryInstruction() {
    lua_sethook(m_lua, watch, LUA_MASKCOUNT, 1);
    m_watching_closely = true;
}

// Runs between instructions of the state's code, in any of its coroutines.
void ScriptState::watch(lua_State* lua, lua_Debug*) {
    void* owner = nullptr;
    lua_getallocf(lua, &owner);
    auto& state = *static_cast<ScriptState*>(owner);
    if (state.m_stop_reason) {
        luaL_error(lua, "script stopped: %s", state.m_stop_reason);
        return;
    }
    // Garbage does not count against the cap.
    if (state.m_used > state.m_limits.bytes) lua_gc(lua, LUA_GCCOLLECT, 0);
    if (state.m_refused || state.m_used > state.m_limits.bytes) return state.stopWithin(lua, grew_too_large);
    if (real_nanoseconds() > state.m_deadline) return state.stopWithin(lua, ran_too_long);
    if (std::exchange(state.m_watching_closely, false)) {
        lua_sethook(lua, watch, LUA_MASKCOUNT, instructions_between_checks);
    }
}

void ScriptState::stopWithin(lua_State* lua, const char* reason) {
    m_stop_reason = reason;
    // From now on every instruction raises it again, so that no pcall of the script can carry on.
    watchEveryInstruction();
    luaL_error(lua, "script stopped: %s", reason);
}

ScriptState& ScriptState::of(lua_State* lua) {
    lua_getfield(lua, LUA_REGISTRYINDEX, state_key);
    auto* state = static_cast<ScriptState*>(lua_touserdata(lua, -1));
    lua_pop(lua, 1);
    return *state;
}

ScriptResult ScriptState::run(std::string_view source, const std::string& name) {
    if (!hasRoomFor({})) return {};
    pushErrorHandler();
    if (luaL_loadbufferx(m_lua, source.data(), source.size(), ('@' + name).c_str(), "t") == 0) {
        return call({}, name.c_str());
    }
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
    if (!lua_isnil(m_lua, -1)) return call(arguments, name);
    log_error("script error: there is no global function '%s'", name);
    lua_pop(m_lua, 2);
    return {};
}

ScriptResult ScriptState::callReference(int slot, ScriptArguments arguments) {
    if (!hasRoomFor(arguments)) return {};
    pushErrorHandler();
    lua_rawgeti(m_lua, LUA_REGISTRYINDEX, slot);
    return call(arguments, "a handler");
}

ScriptResult ScriptState::callNative(lua_CFunction function) {
    if (!hasRoomFor({})) return {};
    pushErrorHandler();
    lua_pushcfunction(m_lua, function);
    return call({}, "a binding");
}

void ScriptState::forget(int slot) {
    if (lua_checkstack(m_lua, 1)) luaL_unref(m_lua, LUA_REGISTRYINDEX, slot);
}

bool ScriptState::hasRoomFor(ScriptArguments arguments) const {
    if (m_stop_reason) return false;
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

ScriptResult ScriptState::call(ScriptArguments arguments, const char* name) {
    const RefPtr<ScriptState> kept = this;
    const int count = static_cast<int>(arguments.size());
    for (const auto& argument : arguments) push(argument);

    ScriptResult result;
    if (m_depth == 0) beginOuterCall(name);
    ++m_depth;
    result.completed = lua_pcall(m_lua, count, 1, -count - 2) == 0;
    --m_depth;
    if (result.completed) {
        read_result(m_lua, result);
    } else if (!m_stop_logged) {
        // The stop unwinds every call of the state; its traceback is the first.
        log_failure(m_lua);
        m_stop_logged = m_stop_reason != nullptr;
    }
    lua_pop(m_lua, 2);
    if (m_depth == 0) {
        m_objects.unpin();
        endOuterCall();
    }
    return result;
}

void ScriptState::beginOuterCall(const char* name) {
    const auto now = real_nanoseconds();
    m_outer_call = name;
    m_debt = std::max<std::int64_t>(0, m_debt - hall_time_pays_back * (now - m_call_end));
    m_call_start = now;
    m_deadline = now + m_call_length - m_debt;
}

void ScriptState::endOuterCall() {
    const auto now = real_nanoseconds();
    m_debt += now - m_call_start;
    m_call_end = now;
    // Most native code, a sort say, cannot be interrupted: its call is stopped once it returns.
    if (!m_stop_reason && now > m_deadline) m_stop_reason = ran_too_long;
    if (!m_stop_reason && m_refused) m_stop_reason = grew_too_large;
    if (!m_stop_reason || std::exchange(m_stopped, true)) return;

    log_error("script stopped in %s: %s (a call may run %g s, a state may hold %zu MB); its state has ended",
              m_outer_call, m_stop_reason, m_limits.call_seconds, m_limits.bytes >> 20);
    end();
    if (const auto handler = std::exchange(m_on_stop, {})) handler();
}

}  // namespace engine
