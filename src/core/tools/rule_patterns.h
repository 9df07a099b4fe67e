// The pattern functions of the string library (find, match, gmatch, gsub), for scripts from outside. They behave as
// the library's own, but a match that takes long can be stopped: its work is counted, and every so often `stop` is
// asked whether to end it with an error.
#pragma once

#include <lua.hpp>

namespace hall {

using pattern_stop = bool (*)(lua_State* state);

// Replaces the four functions in the table "string" of the state.
void open_rule_patterns(lua_State* state, pattern_stop stop);

}  // namespace hall
