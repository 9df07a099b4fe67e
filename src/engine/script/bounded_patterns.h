// string.find, match, gmatch and gsub for code from outside: Lua's patterns, with a matcher that can be stopped. The
// native one cannot be interrupted, and a pattern of a few lazy items takes hours on a page of text.
#pragma once

struct lua_State;

namespace engine::script {

// What a long match runs every few thousand steps; it ends the match by raising an error. It must outlive the state.
struct PatternBound {
    void (*check)(lua_State* lua);
};

// Replaces the four functions in the state's table "string".
void open_bounded_patterns(lua_State* lua, const PatternBound& bound);

}  // namespace engine::script
