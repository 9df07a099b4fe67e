/*
 * Gives Lua's string table a find, match, gmatch and gsub that a stop function can end and that
 * bound their own recursion. They build a match_state for the text, try match() at one start after
 * another and push the captures as Lua values. match() hands the pattern to match_here(), which
 * walks plain items in a loop and leaves captures and repeats to helpers that call match() for the
 * rest of the pattern. Null means no match, and the caller tries its next choice. The level must
 * be 0 before each attempt, since a successful one leaves its captures in place.
 */
#include "core/tools/rule_patterns.h"

#include <cctype>
#include <cstddef>
#include <cstring>
#include <string_view>

// Lua errors end these functions at any point, so they hold nothing that would need to be released.
namespace hall {

namespace {

constexpr char escape = '%';
constexpr const char* specials = "^$*+?.([%-";
// Each nested match() takes C stack, so past a depth of 200 the pattern ends in a Lua error.
constexpr int most_captures = 32, deepest_match = 200;
constexpr long steps_between_checks = 4096;
// These stand in a capture's length field; a real length is never negative, so neither can be
// mistaken for one.
constexpr std::ptrdiff_t unfinished = -1, position = -2;

// The state of one call from Lua. The level counts the captures opened so far, closed ones
// included; entries at or past it mean nothing.
struct match_state {
    const char *source, *source_end;
    lua_State* lua;
    pattern_stop stop;
    long steps;
    int depth, level;
    struct {
        const char* start;
        std::ptrdiff_t length;
    } captures[most_captures];
};

// The character class functions and the range tests need 0 to 255, while a plain char may be
// negative for the bytes of GBK text.
unsigned char byte(const char* at) { return static_cast<unsigned char>(*at); }

// The stop is asked once in 4096 steps, which keeps its cost low. luaL_error() does not return, so
// the match ends right here.
void count_step(match_state& state) {
    if (++state.steps % steps_between_checks == 0 && state.stop(state.lua))
        luaL_error(state.lua, "the rule runs too long");
}

// Turns a Lua index, where -1 is the last byte, into one counted from the front: with length 5, -1
// gives 5, while -9 gives -3 and so 0.
std::ptrdiff_t relative_position(lua_Integer at, std::size_t length) {
    if (at < 0) at += static_cast<lua_Integer>(length) + 1;
    return at >= 0 ? static_cast<std::ptrdiff_t>(at) : 0;
}

// A back reference may name only a closed capture: in "(a%1)" the first is still open when "%1" is
// reached, which is an error.
int check_capture(match_state& state, int digit) {
    const int index = digit - '1';
    if (index < 0 || index >= state.level || state.captures[index].length == unfinished) {
        return luaL_error(state.lua, "invalid capture index");
    }
    return index;
}

// Searches from the newest down, so a ")" closes the innermost open capture. Position captures
// count as closed and are passed over.
int capture_to_close(match_state& state) {
    for (int level = state.level - 1; level >= 0; --level) {
        if (state.captures[level].length == unfinished) return level;
    }
    return luaL_error(state.lua, "invalid pattern capture");
}

// Returns the place just after one single-character item, where a repeat sign may stand: for
// "[%a_]+" that is the "+". The errors raised here keep the scan from running past the pattern's
// closing zero.
const char* class_end(match_state& state, const char* pattern) {
    switch (*pattern++) {
        case escape:
            if (*pattern == '\0') luaL_error(state.lua, "malformed pattern (ends with '%%')");
            return pattern + 1;
        case '[':
            if (*pattern == '^') ++pattern;
            do {  // the first character of the set may be a ']'
                if (*pattern == '\0') luaL_error(state.lua, "malformed pattern (missing ']')");
                // A "%" takes the next character with it, so the set "[%]]" holds a "]" and does
                // not end at it.
                if (*pattern++ == escape && *pattern != '\0') ++pattern;
            } while (*pattern != ']');
            return pattern + 1;
        default: return pattern;
    }
}

// An upper-case letter inverts its class, so "%D" takes all but digits. A character that names no
// class stands for itself, which is how "%." matches a dot.
bool matches_class(int c, int letter) {
    bool found = false;
    switch (std::tolower(letter)) {
        case 'a': found = std::isalpha(c); break;
        case 'c': found = std::iscntrl(c); break;
        case 'd': found = std::isdigit(c); break;
        case 'l': found = std::islower(c); break;
        case 'p': found = std::ispunct(c); break;
        case 's': found = std::isspace(c); break;
        case 'u': found = std::isupper(c); break;
        case 'w': found = std::isalnum(c); break;
        case 'x': found = std::isxdigit(c); break;
        case 'z': found = c == 0; break;
        default: return letter == c;
    }
    return std::isupper(letter) ? !found : found;
}

// `set` is at the "[", `end` at the "]".
bool matches_set(int c, const char* set, const char* end) {
    // The answer for a hit: "[^%d]" gives false as soon as an item matches, and true when none
    // does.
    bool wanted = true;
    if (set[1] == '^') {
        wanted = false;
        ++set;
    }
    while (++set < end) {
        if (*set == escape) {
            ++set;
            if (matches_class(c, byte(set))) return wanted;
        } else if (set[1] == '-' && set + 2 < end) {
            // A "-" makes a range only with a character on both sides inside the set, so in "[a-]"
            // it stands for itself.
            set += 2;
            if (byte(set - 2) <= c && c <= byte(set)) return wanted;
        } else if (byte(set) == c) {
            return wanted;
        }
    }
    return !wanted;
}

bool matches_single(int c, const char* pattern, const char* end) {
    switch (*pattern) {
        case '.': return true;
        case escape: return matches_class(c, byte(pattern + 1));
        case '[': return matches_set(c, pattern, end - 1);
        default: return byte(pattern) == c;
    }
}

const char* match(match_state& state, const char* at, const char* pattern);

// Called with the pattern just after "%b". For "%b()" on "(a(b)c)d", open goes 1, 2, 1, 0, and the
// match ends before the "d".
const char* match_balance(match_state& state, const char* at, const char* pattern) {
    if (pattern[0] == '\0' || pattern[1] == '\0') luaL_error(state.lua, "unbalanced pattern");
    if (at >= state.source_end || *at != pattern[0]) return nullptr;
    int open = 1;
    while (++at < state.source_end) {
        count_step(state);
        // The closing character is tested first, so when both are the same, as in "%b||", the next
        // one closes.
        if (*at == pattern[1]) {
            if (--open == 0) return at + 1;
        } else if (*at == pattern[0]) {
            ++open;
        }
    }
    return nullptr;
}

// Takes as many as it can, then gives back one at a time until the rest matches: "a*ab" on "aaab"
// takes 3, fails, and succeeds with 2.
const char* longest_first(match_state& state, const char* at, const char* pattern, const char* end) {
    std::ptrdiff_t count = 0;
    while (at + count < state.source_end && matches_single(byte(at + count), pattern, end)) {
        count_step(state);
        ++count;
    }
    for (; count >= 0; --count) {
        if (const char* found = match(state, at + count, end + 1)) return found;
    }
    return nullptr;
}

// Tries the rest first and takes one more character only when that fails, so "<.->" on "<a><b>"
// stops at the first ">".
const char* shortest_first(match_state& state, const char* at, const char* pattern, const char* end) {
    for (;;) {
        if (const char* found = match(state, at, end + 1)) return found;
        if (at >= state.source_end || !matches_single(byte(at), pattern, end)) return nullptr;
        ++at;
    }
}

const char* start_capture(match_state& state, const char* at, const char* pattern, std::ptrdiff_t kind) {
    if (state.level >= most_captures) luaL_error(state.lua, "too many captures");
    state.captures[state.level] = {at, kind};
    ++state.level;
    const char* found = match(state, at, pattern);
    // Takes the capture back, so the caller's next choice starts from the level it had.
    if (!found) --state.level;
    return found;
}

const char* end_capture(match_state& state, const char* at, const char* pattern) {
    const int level = capture_to_close(state);
    // Set before the rest is matched, because the rest may refer back to this capture. On failure
    // it is opened again for another try.
    state.captures[level].length = at - state.captures[level].start;
    const char* found = match(state, at, pattern);
    if (!found) state.captures[level].length = unfinished;
    return found;
}

const char* match_capture(match_state& state, const char* at, int digit) {
    const int index = check_capture(state, digit);
    // The -2 of a position capture becomes a huge size here, so a reference back to one fails the
    // next test.
    const auto length = static_cast<std::size_t>(state.captures[index].length);
    if (static_cast<std::size_t>(state.source_end - at) < length) return nullptr;
    const std::string_view captured(state.captures[index].start, length);
    return captured == std::string_view(at, length) ? at + length : nullptr;
}

// Plain items are consumed in this loop, so a long plain pattern costs no depth; captures and
// repeats go through match() and do.
const char* match_here(match_state& state, const char* at, const char* pattern) {
    for (;;) {
        count_step(state);
        switch (*pattern) {
            case '(':
                if (pattern[1] == ')') return start_capture(state, at, pattern + 2, position);
                return start_capture(state, at, pattern + 1, unfinished);
            case ')': return end_capture(state, at, pattern + 1);
            case '\0': return at;
            case '$':
                // Only a "$" at the pattern's very end is an anchor; elsewhere it is matched as an
                // ordinary character.
                if (pattern[1] == '\0') return at == state.source_end ? at : nullptr;
                break;
            case escape:
                if (pattern[1] == 'b') {
                    at = match_balance(state, at, pattern + 2);
                    if (!at) return nullptr;
                    pattern += 4;
                    continue;
                }
                if (pattern[1] == 'f') {
                    pattern += 2;
                    if (*pattern != '[') luaL_error(state.lua, "missing '[' after '%%f' in pattern");
                    const char* end = class_end(state, pattern);
                    // Both ends of the text count as a zero byte, so "%f[%w]" finds a word that
                    // starts at the first character too. The test consumes nothing.
                    const int before = at == state.source ? '\0' : byte(at - 1);
                    const int here = at < state.source_end ? byte(at) : '\0';
                    if (matches_set(before, pattern, end - 1) || !matches_set(here, pattern, end - 1)) return nullptr;
                    pattern = end;
                    continue;
                }
                if (std::isdigit(byte(pattern + 1))) {
                    at = match_capture(state, at, byte(pattern + 1));
                    if (!at) return nullptr;
                    pattern += 2;
                    continue;
                }
                break;
            default: break;
        }
        const char* end = class_end(state, pattern);
        const bool matched = at < state.source_end && matches_single(byte(at), pattern, end);
        switch (*end) {
            case '?':
                if (matched) {
                    if (const char* found = match(state, at + 1, end + 1)) return found;
                }
                pattern = end + 1;
                continue;
            case '*': return longest_first(state, at, pattern, end);
            case '+': return matched ? longest_first(state, at + 1, pattern, end) : nullptr;
            case '-': return shortest_first(state, at, pattern, end);
            default:
                if (!matched) return nullptr;
                ++at;
                pattern = end;
        }
    }
}

// An error skips the decrement, which does no harm, as the state ends with the call.
const char* match(match_state& state, const char* at, const char* pattern) {
    if (++state.depth > deepest_match) luaL_error(state.lua, "pattern too complex");
    const char* found = match_here(state, at, pattern);
    --state.depth;
    return found;
}

match_state start_state(lua_State* lua, const char* source, std::size_t length) {
    auto stop = reinterpret_cast<pattern_stop>(lua_touserdata(lua, lua_upvalueindex(1)));
    return {source, source + length, lua, stop, 0, 0, 0, {}};
}

// Without captures, index 0 stands for the whole match, so "%1" in a replacement works for a
// pattern that has none.
void push_capture(match_state& state, int index, const char* start, const char* end) {
    if (index >= state.level) {
        if (index != 0) luaL_error(state.lua, "invalid capture index");
        lua_pushlstring(state.lua, start, static_cast<std::size_t>(end - start));
        return;
    }
    const auto length = state.captures[index].length;
    if (length == unfinished) luaL_error(state.lua, "unfinished capture");
    if (length == position) {
        lua_pushinteger(state.lua, state.captures[index].start - state.source + 1);
    } else {
        lua_pushlstring(state.lua, state.captures[index].start, static_cast<std::size_t>(length));
    }
}

// find passes a null start: it has pushed the bounds already, so without captures nothing is
// added.
int push_captures(match_state& state, const char* start, const char* end) {
    const int count = state.level == 0 && start ? 1 : state.level;
    luaL_checkstack(state.lua, count, "too many captures");
    for (int index = 0; index < count; ++index) push_capture(state, index, start, end);
    return count;
}

// Compares by length, so a zero byte is an ordinary character. Each comparison counts as a step,
// since a repetitive text can take about the product of both lengths.
const char* plain_find(match_state& state, const char* at, const char* wanted, std::size_t length) {
    if (length == 0) return at;
    for (; static_cast<std::size_t>(state.source_end - at) >= length; ++at) {
        for (std::size_t compared = 0; at[compared] == wanted[compared];) {
            count_step(state);
            if (++compared == length) return at;
        }
        count_step(state);
    }
    return nullptr;
}

int find_or_match(lua_State* lua, bool find) {
    std::size_t length = 0, pattern_length = 0;
    const char* source = luaL_checklstring(lua, 1, &length);
    const char* pattern = luaL_checklstring(lua, 2, &pattern_length);
    std::ptrdiff_t start = relative_position(luaL_optinteger(lua, 3, 1), length) - 1;
    if (start < 0) start = 0;
    if (static_cast<std::size_t>(start) > length) start = static_cast<std::ptrdiff_t>(length);
    auto state = start_state(lua, source, length);

    if (find && (lua_toboolean(lua, 4) || !std::strpbrk(pattern, specials))) {
        if (const char* found = plain_find(state, source + start, pattern, pattern_length)) {
            lua_pushinteger(lua, found - source + 1);
            lua_pushinteger(lua, found - source + static_cast<std::ptrdiff_t>(pattern_length));
            return 2;
        }
    } else {
        const bool anchored = *pattern == '^';
        if (anchored) ++pattern;
        const char* at = source + start;
        // Runs once even at the text's end, so an empty match is found there: find("abc", "$")
        // gives 4 and 3.
        do {
            state.level = 0;
            if (const char* end = match(state, at, pattern)) {
                if (!find) return push_captures(state, at, end);
                lua_pushinteger(lua, at - source + 1);
                // Lua's end index is inclusive, so the offset one past the match serves unchanged:
                // "(%d+)" in "key=42" gives 5, 6 and "42".
                lua_pushinteger(lua, end - source);
                return push_captures(state, nullptr, nullptr) + 2;
            }
        } while (at++ < state.source_end && !anchored);
    }
    lua_pushnil(lua);
    return 1;
}

int find(lua_State* lua) { return find_or_match(lua, true); }
int match_function(lua_State* lua) { return find_or_match(lua, false); }

// Upvalues: the stop, the text, the pattern and where the next match may start.
int next_match(lua_State* lua) {
    std::size_t length = 0;
    const char* source = lua_tolstring(lua, lua_upvalueindex(2), &length);
    const char* pattern = lua_tostring(lua, lua_upvalueindex(3));
    auto state = start_state(lua, source, length);
    // A "^" is no anchor here and matches itself. On "a1", "%d*" gives "", "1" and "" in three
    // calls; the next start, 3, is then past the end.
    for (const char* at = source + lua_tointeger(lua, lua_upvalueindex(4)); at <= state.source_end; ++at) {
        state.level = 0;
        if (const char* end = match(state, at, pattern)) {
            lua_pushinteger(lua, end - source + (end == at ? 1 : 0));  // an empty match moves on by one
            lua_replace(lua, lua_upvalueindex(4));
            return push_captures(state, at, end);
        }
    }
    return 0;
}

// The iterator owns the text and the pattern as upvalues, so they live as long as it does.
// luaL_checkstring() turns a number into a string in place, so both upvalues are strings.
int gmatch(lua_State* lua) {
    luaL_checkstring(lua, 1);
    luaL_checkstring(lua, 2);
    lua_settop(lua, 2);
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_insert(lua, 1);
    lua_pushinteger(lua, 0);
    lua_pushcclosure(lua, next_match, 4);
    return 1;
}

// With the captures "a" and "1", "%2=%1" adds "1=a"; "%0" adds the whole match.
void add_replacement_text(match_state& state, luaL_Buffer& result, const char* start, const char* end) {
    std::size_t length = 0;
    const char* replacement = lua_tolstring(state.lua, 3, &length);
    for (std::size_t at = 0; at < length; ++at) {
        count_step(state);
        if (replacement[at] != escape || !std::isdigit(byte(replacement + ++at))) {
            luaL_addchar(&result, replacement[at]);  // a "%" before anything but a digit stands for that
        } else if (replacement[at] == '0') {
            luaL_addlstring(&result, start, static_cast<std::size_t>(end - start));
        } else {
            push_capture(state, replacement[at] - '1', start, end);
            luaL_addvalue(&result);
        }
    }
}

void add_replacement(match_state& state, luaL_Buffer& result, const char* start, const char* end) {
    lua_State* lua = state.lua;
    switch (lua_type(lua, 3)) {
        case LUA_TNUMBER:
        case LUA_TSTRING: return add_replacement_text(state, result, start, end);
        case LUA_TFUNCTION:
            lua_pushvalue(lua, 3);
            lua_call(lua, push_captures(state, start, end), 1);
            break;
        default: push_capture(state, 0, start, end); lua_gettable(lua, 3);
    }
    // False or nil from the function or the table keeps the matched text, and gsub still counts
    // the match.
    if (!lua_toboolean(lua, -1)) {
        lua_pop(lua, 1);
        lua_pushlstring(lua, start, static_cast<std::size_t>(end - start));
    } else if (!lua_isstring(lua, -1)) {
        luaL_error(lua, "invalid replacement value (a %s)", luaL_typename(lua, -1));
    }
    luaL_addvalue(&result);
}

int gsub(lua_State* lua) {
    std::size_t length = 0;
    const char* source = luaL_checklstring(lua, 1, &length);
    const char* pattern = luaL_checkstring(lua, 2);
    const int kind = lua_type(lua, 3);
    // There can be one match at each byte and one at the end, so the default never cuts the work
    // short.
    const auto most = luaL_optinteger(lua, 4, static_cast<lua_Integer>(length) + 1);
    luaL_argcheck(lua, kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE, 3,
                  "string/function/table expected");
    const bool anchored = *pattern == '^';
    if (anchored) ++pattern;
    auto state = start_state(lua, source, length);
    luaL_Buffer result;
    luaL_buffinit(lua, &result);
    lua_Integer count = 0;
    while (count < most) {
        state.level = 0;
        const char* end = match(state, source, pattern);
        if (end) {
            ++count;
            add_replacement(state, result, source, end);
        }
        // After an empty match, or none, one byte is copied so that the loop moves on: "x*"
        // replaced by "-" in "abc" gives "-a-b-c-" and a count of 4.
        if (end && end > source) {
            source = end;
        } else if (source < state.source_end) {
            luaL_addlstring(&result, source++, 1);
        } else {
            break;
        }
        if (anchored) break;
    }
    // Keeps what the loop did not reach, after the last allowed replacement or an anchored try.
    luaL_addlstring(&result, source, static_cast<std::size_t>(state.source_end - source));
    luaL_pushresult(&result);
    lua_pushinteger(lua, count);
    return 2;
}

}  // namespace

// The string library must be open already, as the functions go into its table. Each closure
// carries the stop as its first upvalue, where start_state() looks for it.
void open_rule_patterns(lua_State* state, pattern_stop stop) {
    constexpr luaL_Reg functions[] = {{"find", find}, {"match", match_function}, {"gmatch", gmatch}, {"gsub", gsub}};
    lua_getglobal(state, "string");
    for (const auto& function : functions) {
        lua_pushlightuserdata(state, reinterpret_cast<void*>(stop));
        lua_pushcclosure(state, function.func, 1);
        lua_setfield(state, -2, function.name);
    }
    lua_pop(state, 1);
}

}  // namespace hall
