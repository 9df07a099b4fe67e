/*
 * Runs Lua in the shared ScriptEngine and turns what comes back into test expectations. The checks
 * of values and of errors both go through lua_values, so an outcome is compared as one
 * comma-joined string. The misuse run loads its chunk once, then alternates a round of calls with
 * a tap, a short wait and a drawn frame. The chunk's globals and the objects it has gathered stay
 * in the engine from round to round.
 */
#include "support/script_checks.h"

#include <gmock/gmock.h>

#include "engine/script/script_engine.h"
#include "support/player.h"

namespace test {

namespace {

// The fixed seed and the sorted keys repeat the same choices in each run, since pairs() has no set
// order. `call` learns a signature from the errors: "argument #2 is 'nil'; 'number' expected" puts
// makers.number() in place 2 and tries again, at most 40 times, with a wrong value about once in
// 20. `keep` writes to index 4 at the lowest and 80 at the highest, so the host, its parent and
// io.stdout stay available while later objects replace one another.
constexpr char misuse[] = R"lua(
math.randomseed(7)
local function pick(list) return list[math.random(#list)] end
local function sorted_keys(map, wanted)
    local keys = {}
    for key, value in pairs(map) do
        if wanted(value) then keys[#keys + 1] = key end
    end
    table.sort(keys)
    return keys
end

local objects = {host, host:getParent(), io.stdout}
local function keep(value)
    if type(value) == "userdata" then objects[math.min(#objects + 1, math.random(4, 80))] = value end
end
local function handler(sender) keep(sender) pcall(function() pick(objects):removeFromParent() end) end
local makers = {
    number = function() return pick{0, 1, -1, 2, 0.5, 30, 300, 1e5, 2^31 - 1, -2^31} end,
    string = function() return pick{"", "a", "字\0\255"} end,
    boolean = function() return math.random(2) == 1 end,
    ["function"] = function() return handler end,
    list = function() return {pick(objects)} end,
    Point = function() return Point(math.random(-500, 500), math.random(-500, 500)) end,
    Size = function() return Size(pick{-9, 0, 40, 300, 4e9}, pick{-9, 0, 40, 300, 4e9}) end,
    Rect = function() return Rect(math.random(-9, 9), 0, math.random(-9, 900), 5) end,
    Color = function() return Color(1, 2, 3) end,
}
local wrong = {0 / 0, 1e300, {}, Node, "x", io.stdout}

-- The error says which argument is wrong and what it should be, so most calls get through after a few tries.
local function call(action, self)
    local arguments, count = {self}, 1
    for _ = 1, 40 do
        local ok, result = pcall(action, unpack(arguments, 1, count))
        if ok then
            calls_completed = calls_completed + 1
            return result
        end
        local place, wanted = result:match("argument #(%d+) is '.-'; '(.-)' expected")
        place = tonumber(place)
        if result:find("variable assignment") then place, wanted = 2, result:match("; '(.-)' expected") end
        if not place or wanted == "[no object]" or (place == 1 and type(self) == "table") then return end
        count = math.max(count, place)
        arguments[place] = math.random(20) == 1 and pick(wrong) or makers[wanted] and makers[wanted]() or pick(objects)
    end
end

calls_completed = 0
function misuse_round()
    local is_class = function(value) return type(value) == "table" and getmetatable(value) end
    local is_function = function(value) return type(value) == "function" end
    for _, name in ipairs(sorted_keys(_G, is_class)) do
        local class = _G[name]
        local own = class.create and call(class.create, class)
        keep(own)
        if own then pcall(host.addChild, math.random(2) == 1 and host or pick(objects), own) end
        for _, functions in ipairs{class, rawget(class, ".get") or {}, rawget(class, ".set") or {}} do
            for _, key in ipairs(sorted_keys(functions, is_function)) do
                keep(call(functions[key], class))
                keep(call(functions[key], math.random(2) == 1 and own or pick(objects)))
            end
        end
    end
    collectgarbage()
end
)lua";

}  // namespace

void run_lua(const std::string& source) { EXPECT_TRUE(engine::ScriptEngine::instance().runText(source)) << source; }

// The expression is pasted in as the argument list of joined(), so it may hold several values: "1,
// nil" gives "1,nil". select("#") counts nils at the end too, which the length operator could
// miss, and table.concat needs tostring first because it rejects nil and booleans.
std::string lua_values(const std::string& expression) {
    const auto result = engine::ScriptEngine::instance().runText(R"(
        local function joined(...)
            local values = {...}
            for index = 1, select("#", ...) do values[index] = tostring(values[index]) end
            return table.concat(values, ",")
        end
        return joined()" + expression + ")");
    // A chunk that does not compile or run gives "(error)", which then shows up as a plain
    // mismatch in the comparison.
    return result ? std::get<std::string>(result.value) : "(error)";
}

void expect_lua_values(LuaCases cases) {
    for (const auto& [expression, values] : cases) EXPECT_EQ(lua_values(expression), values) << expression;
}

void expect_lua_errors(LuaCases cases) {
    for (const auto& [statement, text] : cases) {
        // pcall turns a raised error into the values false and message, so the outcome reads
        // "false,<message>". A statement that raises nothing gives "true", and one that does not
        // compile gives "(error)"; both fail the prefix check.
        const auto outcome = lua_values("pcall(function() " + statement + " end)");
        EXPECT_THAT(outcome, testing::AllOf(testing::StartsWith("false,"), testing::HasSubstr(text))) << statement;
    }
}

void misuse_lua_classes(Player& player) {
    // Its files are all missing.
    player.expects_error("");
    // Loaded once, outside the loop: loading it again would reset the seed, the kept objects and
    // calls_completed, and each round would repeat the first.
    run_lua(misuse);
    for (int round = 0; round < 60; ++round) {
        run_lua("misuse_round()");
        player.tap_at({round * 5, 100});
        player.waits(0.05);
        engine::Director::instance().draw();
    }
    // Keeps the run from passing when nearly every call is turned away at its arguments. Over 60
    // rounds it asks for about 84 completed calls a round.
    EXPECT_EQ(lua_values("calls_completed > 5000"), "true");
}

}  // namespace test
