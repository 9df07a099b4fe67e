// What the hint search of a heavy card game costs in the engine, which runs scripts interpreted and watched: the
// percentage of a frame that one hand takes. Shuffles 54 cards, deals three hands of 17, sorts each, and lists every
// pair, triple and straight of each. A hand takes about a third of a per cent; the middle of several runs counts.
#include <lua.hpp>

#include <vector>

#include "bench.h"
#include "engine/script/script_engine.h"

namespace {

constexpr int hands = 500, runs = 9;
constexpr char source[] = R"lua(
local function shuffled()
    local deck = {}
    for card = 1, 54 do deck[card] = card end
    for index = 54, 2, -1 do
        local other = math.random(index)
        deck[index], deck[other] = deck[other], deck[index]
    end
    return deck
end

local function rank(card) return card > 52 and card or (card - 1) % 13 + 1 end

local function combinations(hand)
    table.sort(hand, function(a, b) return rank(a) < rank(b) end)
    local counts, found = {}, {}
    for _, card in ipairs(hand) do counts[rank(card)] = (counts[rank(card)] or 0) + 1 end
    for value, count in pairs(counts) do
        if count >= 2 then found[#found + 1] = "pair " .. value end
        if count >= 3 then found[#found + 1] = "triple " .. value end
    end
    for first = 1, 8 do
        local length = 0
        while counts[first + length] and first + length <= 12 do length = length + 1 end
        if length >= 5 then found[#found + 1] = string.format("straight %d-%d", first, first + length - 1) end
    end
    return table.concat(found, ",")
end

function play_hands(count)
    local total = 0
    for _ = 1, count do
        local deck = shuffled()
        for seat = 0, 2 do
            local hand = {}
            for card = 1, 17 do hand[card] = deck[seat * 17 + card] end
            total = total + #combinations(hand)
        end
    end
    return total
end
)lua";

bench::Reading measure() {
    auto& scripts = engine::ScriptEngine::instance();
    scripts.runText(source);
    const std::unique_ptr<lua_State, void (*)(lua_State*)> bare(luaL_newstate(), lua_close);
    lua_State* lua = bare.get();
    luaL_openlibs(lua);
    bench::require(luaL_dostring(lua, source) == 0, "the script loads");

    double total = 0;
    const auto in_the_engine = [&] { total = std::get<double>(scripts.callGlobal("play_hands", {hands}).value); };
    std::vector<double> shares;
    for (int run = 0; run < runs; ++run) {
        const double seconds = bench::cpu_seconds(in_the_engine);
        bench::require(total > 0, "the hands were played");
        const double compiled = bench::cpu_seconds([&] {
            lua_getglobal(lua, "play_hands");
            lua_pushinteger(lua, hands);
            lua_pcall(lua, 1, 0, 0);
        });
        bench::detail("%.3f ms a hand, %.1f times the time of compiled code", seconds / hands * 1e3,
                      seconds / compiled);
        shares.push_back(100 * seconds / hands / bench::frame_seconds);
    }
    return bench::reading(shares);
}

const bench::Figure figure{"script_hand", 1, measure};

}  // namespace
