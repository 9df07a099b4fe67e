// A Lua global called with an integer and a string through the script engine, against a bare lua_pcall. Both states
// run interpreted, as downloaded code always does, so this is the cost of the way in and out; script_hand is that of
// the interpreter. The bare call does what the engine's must: it calls under a handler that adds the traceback to an
// error, and reads the first value returned. What it leaves out is the engine's own: the bounds of time and memory,
// and the keeping of the state and of the objects passed.
#include <lua.hpp>

#include "bench.h"
#include "engine/script/script_engine.h"

namespace {

constexpr int calls = 200'000;
constexpr char source[] = "total = 0  function on_message(sub, data) total = total + sub + #data end";

int add_traceback(lua_State* lua) {
    luaL_traceback(lua, lua, lua_tostring(lua, 1), 1);
    return 1;
}

bench::Reading measure() {
    const std::string payload(32, 'x');
    int returned = 0;
    auto& scripts = engine::ScriptEngine::instance();
    scripts.runText(source);
    const std::unique_ptr<lua_State, void (*)(lua_State*)> bare(luaL_newstate(), lua_close);
    lua_State* lua = bare.get();
    luaL_openlibs(lua);
    luaJIT_setmode(lua, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
    bench::require(luaL_dostring(lua, source) == 0, "the script loads");
    lua_pushcfunction(lua, add_traceback);
    const int handler = luaL_ref(lua, LUA_REGISTRYINDEX);

    const auto through_the_engine = [&] {
        for (int call = 0; call < calls; ++call) scripts.callGlobal("on_message", {call, payload});
    };
    const auto bare_calls = [&] {
        for (int call = 0; call < calls; ++call) {
            lua_rawgeti(lua, LUA_REGISTRYINDEX, handler);
            lua_getglobal(lua, "on_message");
            lua_pushinteger(lua, call);
            lua_pushlstring(lua, payload.data(), payload.size());
            if (lua_pcall(lua, 2, 1, -4) == 0 && lua_isnil(lua, -1)) ++returned;
            lua_pop(lua, 2);
        }
    };
    const bench::Reading ratio =
        bench::ratio(through_the_engine, bare_calls, 11, {},
                     {"for 200,000 calls through the script engine", "through bare lua_pcall"});

    lua_getglobal(lua, "total");
    const double total = lua_tonumber(lua, -1);
    bench::require(total > 0 && std::get<double>(scripts.runText("return total").value) == total,
                   "both made every call");
    bench::require(returned > 0 && returned % calls == 0, "every bare call returned nothing, as the function does");
    return ratio;
}

const bench::Figure figure{"script_call", 2, measure};

}  // namespace
