// The engine's pattern functions, which keep to a script's time bound, against the native ones: a protocol's text
// split into fields, searched and rewritten as a game's script does it.
#include <lua.hpp>

#include "bench.h"
#include "engine/script/script_engine.h"

namespace {

// A round adds 317: 55 for the lengths of keys and values (the name is six bytes), 143 for the
// cards, 54 for where "state=" begins, and 65 for the line, whose length gsub keeps.
constexpr char source[] = R"lua(
local line = "seat=3;name=小安;gold=100200;cards=1,26,36,9,50,21;state=ready;"
function work(rounds)
    local total = 0
    for _ = 1, rounds do
        for key, value in line:gmatch("(%w+)=([^;]*)") do total = total + #key + #value end
        for card in line:match("cards=([%d,]+)"):gmatch("%d+") do total = total + tonumber(card) end
        total = total + (line:find("state=(%a+)") or 0) + #line:gsub("%d", "#")
    end
    return total
end
)lua";

bench::Reading measure() {
    // All in one call, so that the way into the engine hardly counts.
    constexpr int rounds = 20'000;
    auto& scripts = engine::ScriptEngine::instance();
    scripts.runText(source);
    const std::unique_ptr<lua_State, void (*)(lua_State*)> bare(luaL_newstate(), lua_close);
    lua_State* lua = bare.get();
    luaL_openlibs(lua);
    // A new state would compile; both sides must be interpreted to be comparable.
    luaJIT_setmode(lua, 0, LUAJIT_MODE_ENGINE | LUAJIT_MODE_OFF);
    bench::require(luaL_dostring(lua, source) == 0, "the script loads");

    double ours = 0, theirs = 0;
    const bench::Reading ratio =
        bench::ratio([&] { ours = std::get<double>(scripts.callGlobal("work", {rounds}).value); },
                     [&] {
                         lua_getglobal(lua, "work");
                         lua_pushinteger(lua, rounds);
                         lua_pcall(lua, 1, 1, 0);
                         // After a failed call this is the error's text, which reads as 0 and
                         // fails the check below.
                         theirs = lua_tonumber(lua, -1);
                         lua_pop(lua, 1);
                     },
                     5);
    // Whole numbers, 20,000 * 317 = 6,340,000, are exact in a double, so == will do.
    bench::require(ours > 0 && ours == theirs, "both found the same");
    return ratio;
}

const bench::Figure figure{"script_patterns", 1.5, measure};

}  // namespace
