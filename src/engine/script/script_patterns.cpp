/*
 * Matches Lua patterns by backtracking and puts its own find, match, gmatch and gsub into the
 * global string table. Each of these carries a pointer to the state's bound, and the matcher
 * counts its steps and calls the bound's check at regular intervals, so a long search can be
 * stopped from within. A call takes views of its subject and pattern, then either hands a pattern
 * without special characters to TextSearch or tries a Matcher at one starting place after another.
 * The captures of a successful match stay in the Matcher until its next match(), so results are
 * pushed before the search goes on.
 */
#include "engine/script/bounded_patterns.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

#include <lua.hpp>

#include "engine/base/text_search.h"

namespace engine::script {

namespace {

// The size of the capture array; open_capture() raises an error before it would write a slot
// beyond it.
constexpr int most_captures = 32;
// Markers kept in place of a capture's length. Real lengths are zero or more, so the two cannot be
// mistaken for one.
constexpr std::ptrdiff_t unfinished = -1, position = -2;
// As deep as the native matcher goes.
constexpr int deepest_match = 200;
// Must stay a power of two, since step() masks its counter with this value less one. Here that is
// a check at every 4096th step.
constexpr unsigned steps_between_checks = 1u << 12;
constexpr char escape = '%', specials[] = "^$*+?.([%-";
// A pattern without these stands for itself alone, even to match and gsub, which see an unopened ")" as an error.
constexpr char special_to_matching[] = "^$*+?.([%-)";
// A state that never got its bound is stopped at its first check.
constexpr PatternBound missing{[](lua_State* lua) { luaL_error(lua, "the pattern functions have no bound"); }};

// Each function holds the state's bound as its first upvalue, which costs less to read than the registry.
constexpr int bound_upvalue = 1;

// The bound is held by address, so the object that was passed to open_bounded_patterns() must
// outlive every call of these functions. An upvalue that is no userdata reads as null and falls
// back to the bound that raises an error.
const PatternBound& bound_of(lua_State* lua) {
    const auto* bound = static_cast<const PatternBound*>(lua_touserdata(lua, lua_upvalueindex(bound_upvalue)));
    return bound ? *bound : missing;
}

// The classes of %a, %d and the rest, as the C locale has them, one bit each: a table costs less than the calls.
enum CharacterClass : std::uint16_t {
    alphabetic = 1 << 0,
    control = 1 << 1,
    digit = 1 << 2,
    lower_case = 1 << 3,
    punctuation = 1 << 4,
    space = 1 << 5,
    upper_case = 1 << 6,
    hex_digit = 1 << 7,
    // The ninth bit, 256, does not fit in eight bits, hence the 16-bit type.
    zero = 1 << 8,
};

// For example 'a' gets alphabetic, lower_case and hex_digit: 1 + 8 + 128 = 137. Bytes from 128 up
// belong to no class, so they match every complement, such as %A or %S.
constexpr std::uint16_t classes_of(int c) {
    const bool lower = c >= 'a' && c <= 'z', upper = c >= 'A' && c <= 'Z', decimal = c >= '0' && c <= '9';
    unsigned classes = 0;
    if (lower || upper) classes |= alphabetic;
    if (c < 32 || c == 127) classes |= control;
    if (decimal) classes |= digit;
    if (lower) classes |= lower_case;
    if (upper) classes |= upper_case;
    if (c > 32 && c < 127 && !lower && !upper && !decimal) classes |= punctuation;
    if (c == ' ' || (c >= '\t' && c <= '\r')) classes |= space;
    if (decimal || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) classes |= hex_digit;
    if (c == 0) classes |= zero;
    return static_cast<std::uint16_t>(c < 128 ? classes : 0);
}

// What the letter after "%" stands for; 0 when it stands for itself. An upper-case one stands for the complement.
constexpr std::uint16_t class_named(int name) {
    // Setting bit 0x20 folds upper case onto lower case. No byte other than a letter turns into
    // one of these letters, so punctuation after "%" still ends in the default.
    switch (name | 0x20) {
        case 'a': return alphabetic;
        case 'c': return control;
        case 'd': return digit;
        case 'g': return alphabetic | digit | punctuation;
        case 'l': return lower_case;
        case 'p': return punctuation;
        case 's': return space;
        case 'u': return upper_case;
        case 'w': return alphabetic | digit;
        case 'x': return hex_digit;
        case 'z': return zero;
        default: return 0;
    }
}

constexpr std::array<std::uint16_t, 256> table_of(std::uint16_t (*entry)(int)) {
    std::array<std::uint16_t, 256> table{};
    for (int c = 0; c < 256; ++c) table[static_cast<std::size_t>(c)] = entry(c);
    return table;
}

constexpr auto character_classes = table_of(classes_of), named_classes = table_of(class_named);

// Both arguments index 256-entry tables, so callers convert through unsigned char first; a
// negative char would read outside them. For %D against 'x' the digit bit is absent and the
// upper-case name turns that into a match. For "%." no class is named, and the character is
// compared with "." itself.
bool is_class(int c, int name) {
    const auto wanted = named_classes[static_cast<std::size_t>(name)];
    if (wanted == 0) return name == c;
    const bool matches = (character_classes[static_cast<std::size_t>(c)] & wanted) != 0;
    return name >= 'A' && name <= 'Z' ? !matches : matches;
}

// Works on pointers into the subject and pattern without copying them, so both strings must stay
// reachable for Lua, on the stack or in an upvalue, as long as the matcher is in use.
class Matcher {
public:
    Matcher(lua_State* lua, std::string_view subject, std::string_view pattern)
        : m_lua(lua),
          m_bound(bound_of(lua)),
          m_subject(subject.data()),
          m_subject_end(subject.data() + subject.size()),
          m_pattern_end(pattern.data() + pattern.size()) {}

    // Where a match of the pattern from p at s ends, or null.
    const char* match(const char* s, const char* p) {
        // A success leaves its captures open for pushing, so they are dropped here. The step
        // counter is deliberately not reset: many short attempts at successive places still add up
        // to a check.
        m_captures_open = 0;
        m_depth = 0;
        return match_here(s, p);
    }
    const char* subject() const { return m_subject; }
    const char* subject_end() const { return m_subject_end; }

    // The captures of the last match, or the whole of it when it had none. Answers how many it pushed.
    int push_captures(const char* s, const char* e, bool whole_when_none) {
        const int count = m_captures_open == 0 && whole_when_none ? 1 : m_captures_open;
        luaL_checkstack(m_lua, count, "too many captures");
        for (int index = 0; index < count; ++index) push_capture(index, s, e);
        return count;
    }

    // The index counts from zero. Index 0 without any capture means the whole match, which is why
    // "%1" in a gsub replacement works for a pattern without captures; s and e are used in that
    // case alone.
    void push_capture(int index, const char* s, const char* e) {
        if (index >= m_captures_open) {
            if (index != 0) luaL_error(m_lua, "invalid capture index");
            lua_pushlstring(m_lua, s, static_cast<std::size_t>(e - s));
            return;
        }
        const auto& capture = m_captures[index];
        // A pattern such as "(a" matches up to its end with the capture still open, which comes to
        // light only here.
        if (capture.length == unfinished) luaL_error(m_lua, "unfinished capture");
        if (capture.length == position) {
            // Positions count from 1 in Lua, so "()" at the very start of the subject gives 1.
            lua_pushinteger(m_lua, static_cast<lua_Integer>(capture.start - m_subject + 1));
        } else {
            lua_pushlstring(m_lua, capture.start, static_cast<std::size_t>(capture.length));
        }
    }

private:
    // The check may raise a Lua error and not return, as that of the missing bound does. The
    // counter may wrap, because its range is a multiple of the interval.
    void step() {
        if ((++m_steps & (steps_between_checks - 1)) == 0) m_bound.check(m_lua);
    }

    // Finds the end of the single item at p, which must lie before the pattern's end: for "%d+"
    // and "[a-z]+" the answer points at the "+". It also validates the item, so single() and
    // in_set() can read it without checks of their own.
    const char* class_end(const char* p) const {
        if (*p++ == escape) {
            if (p == m_pattern_end) luaL_error(m_lua, "malformed pattern (ends with '%%')");
            return p + 1;
        }
        if (p[-1] == '[') {
            if (p < m_pattern_end && *p == '^') ++p;
            // The first character is in the set even if it is "]".
            do {
                if (p == m_pattern_end) luaL_error(m_lua, "malformed pattern (missing ']')");
                // An escaped character is skipped whole, so "%]" does not close the set. On
                // reaching the pattern's end the loop condition holds without reading there, and
                // the test at the top of the loop raises the error.
                if (*p++ == escape && p < m_pattern_end) ++p;
            } while (p == m_pattern_end || *p != ']');
            return p + 1;
        }
        return p;
    }

    // p is at "[", last at its "]".
    static bool in_set(int c, const char* p, const char* last) {
        // Holds the answer for a character that is listed. With "[^a-c]" it is false: 'b' falls in
        // the range and gives false, while 'x' runs through the loop and gets the opposite, true.
        bool wanted = true;
        if (p[1] == '^') {
            wanted = false;
            ++p;
        }
        while (++p < last) {
            if (*p == escape) {
                ++p;
                if (is_class(c, static_cast<unsigned char>(*p))) return wanted;
            } else if (p[1] == '-' && p + 2 < last) {
                // A "-" makes a range only with a character on both sides, so in "[a-]" it stands
                // for itself. An escape is handled before this, so "[%a-z]" means the letters, "-"
                // and "z", not a range.
                p += 2;
                if (static_cast<unsigned char>(p[-2]) <= c && c <= static_cast<unsigned char>(*p)) return wanted;
            } else if (static_cast<unsigned char>(*p) == c) {
                return wanted;
            }
        }
        return !wanted;
    }

    bool single(const char* s, const char* p, const char* ep) const {
        // Nothing matches past the end, not even a complement such as "[^a]". The loops of
        // longest() and shortest() rely on this to stop.
        if (s >= m_subject_end) return false;
        const int c = static_cast<unsigned char>(*s);
        switch (*p) {
            case '.': return true;
            case escape: return is_class(c, static_cast<unsigned char>(p[1]));
            case '[': return in_set(c, p, ep - 1);
            default: return static_cast<unsigned char>(*p) == c;
        }
    }

    // Every recursion passes through here, so the limit bounds the native stack. "(a)" takes three
    // levels: the start, the rest after "(" and the rest after ")". An error leaves the depth
    // raised, and match() resets it.
    const char* match_here(const char* s, const char* p) {
        if (++m_depth > deepest_match) luaL_error(m_lua, "pattern too complex");
        const char* result = match_from(s, p);
        --m_depth;
        return result;
    }

    // Plain items advance in this loop without recursion, so a long pattern of them uses no depth.
    // Captures and repetitions recurse, because they may have to undo a choice when the rest
    // fails.
    const char* match_from(const char* s, const char* p) {
        while (true) {
            step();
            if (p == m_pattern_end) return s;
            switch (*p) {
                case '(':
                    if (p + 1 < m_pattern_end && p[1] == ')') return open_capture(s, p + 2, position);
                    return open_capture(s, p + 1, unfinished);
                case ')': return close_capture(s, p + 1);
                case '$':
                    // Elsewhere in the pattern "$" leaves the switch and is matched as an ordinary
                    // character.
                    if (p + 1 == m_pattern_end) return s == m_subject_end ? s : nullptr;
                    break;
                case escape:
                    // Leaves the error for a lone "%" to class_end() below.
                    if (p + 1 == m_pattern_end) break;
                    if (p[1] == 'b') {
                        s = match_balance(s, p + 2);
                        if (!s) return nullptr;
                        // "%bxy" is four characters long; match_balance() has made sure that the
                        // last two exist.
                        p += 4;
                        continue;
                    }
                    if (p[1] == 'f') {
                        p += 2;
                        if (p == m_pattern_end || *p != '[') luaL_error(m_lua, "missing '[' after '%%f' in pattern");
                        const char* ep = class_end(p);
                        // Both ends of the subject count as a zero byte. The look back uses the
                        // true start of the subject, so a find that begins further on still sees
                        // the character before it. "%f[%w]" in " cat" holds at "c", where a space
                        // outside the set meets a letter inside it.
                        const int before = s == m_subject ? 0 : static_cast<unsigned char>(s[-1]);
                        const int here = s < m_subject_end ? static_cast<unsigned char>(*s) : 0;
                        if (in_set(before, p, ep - 1) || !in_set(here, p, ep - 1)) return nullptr;
                        p = ep;
                        continue;
                    }
                    // "%0" comes here as well and is rejected as an invalid index.
                    if (std::isdigit(static_cast<unsigned char>(p[1]))) {
                        s = match_capture(s, p[1]);
                        if (!s) return nullptr;
                        p += 2;
                        continue;
                    }
                    break;
            }

            const char* ep = class_end(p);
            const bool matches = single(s, p, ep);
            if (ep < m_pattern_end) {
                switch (*ep) {
                    case '?':
                        if (matches) {
                            if (const char* result = match_here(s + 1, ep + 1)) return result;
                        }
                        // Goes on without the optional character, either because it did not match
                        // or because the rest failed after taking it.
                        p = ep + 1;
                        continue;
                    case '*': return longest(s, p, ep);
                    case '+': return matches ? longest(s + 1, p, ep) : nullptr;
                    case '-': return shortest(s, p, ep);
                }
            }
            if (!matches) return nullptr;
            ++s;
            p = ep;
        }
    }

    const char* longest(const char* s, const char* p, const char* ep) {
        std::ptrdiff_t count = 0;
        while (single(s + count, p, ep)) {
            // This loop does not pass through match_from(), so it counts its own steps; a long run
            // would otherwise go unchecked.
            step();
            ++count;
        }
        // Gives back one character at a time, down to none. For "a*ab" on "aaab" the count starts
        // at 3, where "ab" fails against "b"; at 2 it matches and the end is offset 4.
        for (; count >= 0; --count) {
            if (const char* result = match_here(s + count, ep + 1)) return result;
        }
        return nullptr;
    }

    // Tries the rest first and takes another character only when that fails. For "a-b" on "aab"
    // the rest fails at offsets 0 and 1 and matches at 2. The steps are counted within
    // match_here().
    const char* shortest(const char* s, const char* p, const char* ep) {
        while (true) {
            if (const char* result = match_here(s, ep + 1)) return result;
            if (!single(s, p, ep)) return nullptr;
            ++s;
        }
    }

    const char* open_capture(const char* s, const char* p, std::ptrdiff_t what) {
        if (m_captures_open >= most_captures) luaL_error(m_lua, "too many captures");
        // Recorded before the rest is matched, since a ")" or a back reference there looks it up.
        // When the rest fails the slot is given up again, so the caller's next choice starts with
        // the captures it had.
        m_captures[m_captures_open++] = {s, what};
        const char* result = match_here(s, p);
        if (!result) --m_captures_open;
        return result;
    }

    const char* close_capture(const char* s, const char* p) {
        // Looks for the innermost capture still open: in "((a)b)" the first ")" closes the second
        // capture and the next one the first. Position captures carry another marker and are
        // passed over.
        int index = m_captures_open - 1;
        while (index >= 0 && m_captures[index].length != unfinished) --index;
        if (index < 0) luaL_error(m_lua, "invalid pattern capture");
        m_captures[index].length = s - m_captures[index].start;
        const char* result = match_here(s, p);
        // Opened again on failure, so that a caller that backs up can close it at another place.
        if (!result) m_captures[index].length = unfinished;
        return result;
    }

    const char* match_balance(const char* s, const char* p) {
        if (p + 1 >= m_pattern_end) luaL_error(m_lua, "unbalanced pattern");
        if (s >= m_subject_end || *s != *p) return nullptr;
        const char open = p[0], close = p[1];
        int depth = 1;
        while (++s < m_subject_end) {
            step();
            // The closing character is tested first, so a pair of equal characters, as in two
            // quotes, ends at the second one. For "%b()" on "(a(b)c)d" the depth goes 1, 2, 1, 0
            // and the answer is offset 7.
            if (*s == close) {
                if (--depth == 0) return s + 1;
            } else if (*s == open) {
                ++depth;
            }
        }
        return nullptr;
    }

    const char* match_capture(const char* s, char digit) {
        const int index = digit - '1';
        if (index < 0 || index >= m_captures_open || m_captures[index].length == unfinished) {
            luaL_error(m_lua, "invalid capture index");
        }
        // A position capture holds -2, which as an unsigned size exceeds any text that is left, so
        // a reference to one fails to match. The same comparison keeps memcmp within the subject.
        const auto length = static_cast<std::size_t>(m_captures[index].length);
        if (static_cast<std::size_t>(m_subject_end - s) < length) return nullptr;
        return std::memcmp(m_captures[index].start, s, length) == 0 ? s + length : nullptr;
    }

    struct Capture {
        const char* start;
        std::ptrdiff_t length;
    };

    lua_State* m_lua;
    const PatternBound& m_bound;
    const char *m_subject, *m_subject_end, *m_pattern_end;
    // Not initialised: slots from m_captures_open up hold nothing meaningful.
    Capture m_captures[most_captures];
    int m_captures_open = 0, m_depth = 0;
    unsigned m_steps = 0;
};

// Such a pattern is searched for in time linear in both texts; the matcher would compare it at every place.
bool is_literal(std::string_view pattern) {
    // An empty pattern is left to the matcher. A literal match therefore has a length, and each
    // search after it begins further on.
    return !pattern.empty() && pattern.find_first_of(special_to_matching) == std::string_view::npos;
}

// A number is accepted and turned into a string in its place, as Lua's own check does; other types
// raise an error. The view is valid while that value stays where it is.
std::string_view check_text(lua_State* lua, int index) {
    std::size_t length = 0;
    const char* text = luaL_checklstring(lua, index, &length);
    return {text, length};
}

// Where a search starts: from 1, or counted back from the end when negative.
std::ptrdiff_t start_of(lua_State* lua, int index, std::size_t length) {
    // Answers an offset from zero. With a length of 5, -2 becomes 4 and then offset 3, while 0 and
    // -9 both give 0. A start beyond the end is not cut here; find_or_match() does that.
    auto start = static_cast<std::ptrdiff_t>(luaL_optinteger(lua, index, 1));
    if (start < 0) start += static_cast<std::ptrdiff_t>(length) + 1;
    return start < 1 ? 0 : start - 1;
}

int find_or_match(lua_State* lua, bool find) {
    const auto subject = check_text(lua, 1), pattern = check_text(lua, 2);
    const auto start = std::min(start_of(lua, 3, subject.size()), static_cast<std::ptrdiff_t>(subject.size()));
    if (find && (lua_toboolean(lua, 4) || pattern.find_first_of(specials) == std::string_view::npos)) {
        // In time linear in both texts, however long and alike they are.
        const auto found = TextSearch(pattern).find(subject, static_cast<std::size_t>(start));
        if (found == TextSearch::none) {
            lua_pushnil(lua);
            return 1;
        }
        // From an offset to Lua's inclusive positions: "ll" in "hello" is found at offset 2 and
        // answers 3 and 4.
        lua_pushinteger(lua, static_cast<lua_Integer>(found + 1));
        lua_pushinteger(lua, static_cast<lua_Integer>(found + pattern.size()));
        return 2;
    }

    if (!find && is_literal(pattern)) {
        const auto found = TextSearch(pattern).find(subject, static_cast<std::size_t>(start));
        if (found == TextSearch::none) {
            lua_pushnil(lua);
        } else {
            lua_pushlstring(lua, pattern.data(), pattern.size());
        }
        return 1;
    }

    Matcher matcher(lua, subject, pattern);
    // The matcher does not know "^", so it is taken off here and the loop then runs once, at the
    // requested start rather than at the subject's beginning.
    const bool anchored = !pattern.empty() && pattern[0] == '^';
    const char* p = pattern.data() + (anchored ? 1 : 0);
    const char* s = subject.data() + start;
    // The comparison comes before the increment, so the end of the subject is tried too, where an
    // empty match can still succeed.
    do {
        if (const char* end = matcher.match(s, p)) {
            if (!find) return matcher.push_captures(s, end, true);
            lua_pushinteger(lua, static_cast<lua_Integer>(s - subject.data() + 1));
            // The offset just past the match equals the inclusive position of its last character.
            // An empty match at the start thus answers 1 and 0.
            lua_pushinteger(lua, static_cast<lua_Integer>(end - subject.data()));
            return 2 + matcher.push_captures(nullptr, nullptr, false);
        }
    } while (s++ < matcher.subject_end() && !anchored);
    lua_pushnil(lua);
    return 1;
}

int find(lua_State* lua) { return find_or_match(lua, true); }
int match(lua_State* lua) { return find_or_match(lua, false); }

// Upvalues: the bound, the subject, the pattern and where the next search starts.
constexpr int subject_upvalue = 2, pattern_upvalue = 3, next_upvalue = 4;

int next_match(lua_State* lua) {
    const auto subject = check_text(lua, lua_upvalueindex(subject_upvalue));
    const auto pattern = check_text(lua, lua_upvalueindex(pattern_upvalue));
    const auto from = static_cast<std::size_t>(lua_tointeger(lua, lua_upvalueindex(next_upvalue)));
    if (is_literal(pattern)) {
        const auto found = TextSearch(pattern).find(subject, from);
        if (found == TextSearch::none) return 0;
        lua_pushinteger(lua, static_cast<lua_Integer>(found + pattern.size()));
        lua_replace(lua, lua_upvalueindex(next_upvalue));
        lua_pushlstring(lua, pattern.data(), pattern.size());
        return 1;
    }
    Matcher matcher(lua, subject, pattern);
    const char* s = subject.data() + from;
    // After an empty match at the end, the stored offset is one past the end and this loop does
    // not run, which finishes the iteration. "a*" on "ba" stores 1, 2 and then 3.
    for (; s <= matcher.subject_end(); ++s) {
        // The pattern is passed whole, so a leading "^" is an ordinary character here and not an
        // anchor.
        if (const char* end = matcher.match(s, pattern.data())) {
            // An empty match moves on by one, or it would be found again.
            const auto next = end - subject.data() + (end == s ? 1 : 0);
            lua_pushinteger(lua, static_cast<lua_Integer>(next));
            lua_replace(lua, lua_upvalueindex(next_upvalue));
            return matcher.push_captures(s, end, true);
        }
    }
    return 0;
}

int gmatch(lua_State* lua) {
    check_text(lua, 1);
    check_text(lua, 2);
    // Extra arguments must go, since the closure takes the top four values in order: bound,
    // subject, pattern and offset. The bound has to come first, where bound_of() looks for it in
    // next_match() too.
    lua_settop(lua, 2);
    lua_pushvalue(lua, lua_upvalueindex(bound_upvalue));
    lua_insert(lua, 1);
    lua_pushinteger(lua, 0);
    lua_pushcclosure(lua, next_match, next_upvalue);
    return 1;
}

// The result is built in the state's own memory, which its bound counts, as the native gsub builds it.
void add_replacement(lua_State* lua, Matcher& matcher, const char* s, const char* e, luaL_Buffer& result) {
    switch (lua_type(lua, 3)) {
        case LUA_TNUMBER:
        case LUA_TSTRING: {
            const auto replacement = check_text(lua, 3);
            for (std::size_t index = 0; index < replacement.size(); ++index) {
                if (replacement[index] != escape) {
                    luaL_addchar(&result, replacement[index]);
                    continue;
                }
                // A "%" at the end stands for the zero byte behind the text, as in the native gsub.
                const char next = ++index < replacement.size() ? replacement[index] : '\0';
                // Any character but a digit stands for itself, so "%%" adds one "%".
                if (!std::isdigit(static_cast<unsigned char>(next))) {
                    luaL_addchar(&result, next);
                } else if (next == '0') {
                    luaL_addlstring(&result, s, static_cast<std::size_t>(e - s));
                } else {
                    matcher.push_capture(next - '1', s, e);
                    luaL_addvalue(&result);
                }
            }
            return;
        }
        case LUA_TFUNCTION: {
            lua_pushvalue(lua, 3);
            const int count = matcher.push_captures(s, e, true);
            lua_call(lua, count, 1);
            break;
        }
        // Only a table gets here, as gsub() has checked the type. Its key is the first capture, or
        // the whole match when there is none.
        default:
            matcher.push_capture(0, s, e);
            lua_gettable(lua, 3);
            break;
    }
    if (!lua_toboolean(lua, -1)) {
        // nil or false keeps the matched text. It has to be popped first, because the buffer
        // expects the stack at its own level; luaL_addvalue takes its value off by itself.
        lua_pop(lua, 1);
        luaL_addlstring(&result, s, static_cast<std::size_t>(e - s));
    } else if (lua_isstring(lua, -1)) {
        luaL_addvalue(&result);
    } else {
        luaL_error(lua, "invalid replacement value (a %s)", luaL_typename(lua, -1));
    }
}

// Answers how much of the subject it has replaced in.
std::size_t replace_literal(lua_State* lua, Matcher& matcher, std::string_view subject, std::string_view pattern,
                            lua_Integer most, lua_Integer& count, luaL_Buffer& result) {
    TextSearch search(pattern);
    std::size_t done = 0;
    for (auto at = search.find(subject); count < most && at != TextSearch::none; at = search.find(subject, done)) {
        luaL_addlstring(&result, subject.data() + done, at - done);
        // The matcher has not run, so it has no captures and answers with the whole match from the
        // two pointers.
        add_replacement(lua, matcher, subject.data() + at, subject.data() + at + pattern.size(), result);
        ++count;
        done = at + pattern.size();
    }
    return done;
}

int gsub(lua_State* lua) {
    const auto subject = check_text(lua, 1), pattern = check_text(lua, 2);
    const int kind = lua_type(lua, 3);
    luaL_argcheck(lua, kind == LUA_TNUMBER || kind == LUA_TSTRING || kind == LUA_TFUNCTION || kind == LUA_TTABLE, 3,
                  "string/function/table expected");
    // The default covers the most matches there can be: an empty pattern matches at each place and
    // at the end, which for "abc" makes 4. With zero or less the subject comes back unchanged.
    const auto most = luaL_optinteger(lua, 4, static_cast<lua_Integer>(subject.size()) + 1);

    Matcher matcher(lua, subject, pattern);
    const bool anchored = !pattern.empty() && pattern[0] == '^';
    const char* p = pattern.data() + (anchored ? 1 : 0);
    const char* s = subject.data();
    luaL_Buffer result;
    luaL_buffinit(lua, &result);
    lua_Integer count = 0;
    if (is_literal(pattern)) {
        s += replace_literal(lua, matcher, subject, pattern, most, count, result);
    } else {
        while (count < most) {
            const char* end = matcher.match(s, p);
            if (end) {
                ++count;
                add_replacement(lua, matcher, s, end, result);
            }
            // A match with length is stepped over. After an empty one, or none, one character is
            // copied, so the loop moves on: "abc" with an empty pattern and "-" becomes "-a-b-c-".
            if (end && end > s) {
                s = end;
            } else if (s != nullptr && s < matcher.subject_end()) {
                luaL_addchar(&result, *s);
                ++s;
            } else {
                break;
            }
            if (anchored) break;
        }
    }
    luaL_addlstring(&result, s, static_cast<std::size_t>(matcher.subject_end() - s));
    luaL_pushresult(&result);
    lua_pushinteger(lua, count);
    return 2;
}

}  // namespace

// The string library must be open already. The bound is stored by address and not copied, so it
// must outlive the state's use of these functions. The cast is needed because Lua takes a plain
// pointer; bound_of() makes it const again.
void open_bounded_patterns(lua_State* lua, const PatternBound& bound) {
    constexpr luaL_Reg functions[] = {{"find", find}, {"match", match}, {"gmatch", gmatch}, {"gsub", gsub}};
    lua_getglobal(lua, "string");
    for (const auto& [name, function] : functions) {
        lua_pushlightuserdata(lua, const_cast<PatternBound*>(&bound));
        lua_pushcclosure(lua, function, bound_upvalue);
        lua_setfield(lua, -2, name);
    }
    lua_pop(lua, 1);
}

}  // namespace engine::script
