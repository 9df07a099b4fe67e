// class_tools: the rule scripts of rooms. They come from a server, so each runs in a small state of its own, bounded
// in time and memory.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <lua.hpp>

#include "core/tools/tools.h"
#include "engine/script/bounded_patterns.h"

namespace hall {

namespace {

// In bytes: 8 << 20 is 8,388,608, for everything that the state holds, libraries included.
constexpr std::size_t memory_limit = 8 << 20;
constexpr double processor_seconds_limit = 0.2;
constexpr int instructions_between_checks = 100;

// The standard libraries as scripts have them, less everything that reaches files, processes, native code or the
// collector's finalizers. Source text may still be loaded: it runs under the same limits and sees only these.
constexpr std::string_view keep_harmless_globals = R"(
    local load, pcall = load, pcall
    dofile, loadfile, require, module, newproxy = nil
    print = function() end
    -- The handler runs once the error has left the call: run during it, it would be beyond the time limit.
    local function handled(handler, ok, ...)
        if ok then return true, ... end
        return false, handler((...))
    end
    xpcall = function(call, handler) return handled(handler, pcall(call)) end
    string.dump = nil
    os = {time = os.time, clock = os.clock, date = os.date, difftime = os.difftime}
    _G.load = function(chunk, name, _, environment) return load(chunk, name, "t", environment) end
    loadstring = function(text, name) return load(text, name, "t") end
)";

// Counts the processor time of the calling thread alone, so a rule is not charged while the thread
// waits or other threads run.
double processor_seconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void run_text(lua_State* state, std::string_view text) {
    // The mode "t" refuses precompiled code. Errors are raised and not returned, so this may only
    // run inside a protected call, as the steps of limited_run do.
    if (luaL_loadbufferx(state, text.data(), text.size(), "rule", "t") != 0) lua_error(state);
    lua_call(state, 0, 0);
}

// Declared ahead because the pattern bound below needs it, while its body stands in limited_run,
// where it can reach the deadline.
bool out_of_time(lua_State* state);

void open_harmless_libraries(lua_State* state) {
    for (const auto open : {luaopen_base, luaopen_string, luaopen_table, luaopen_math, luaopen_os, luaopen_bit}) {
        lua_pushcfunction(state, open);
        lua_call(state, 0, 0);
    }
    // This has to follow the libraries, whose tables it trims, and come before the rule's text,
    // which must not see the full set.
    run_text(state, keep_harmless_globals);
    static constexpr script::PatternBound rule_bound{[](lua_State* lua) {
        if (out_of_time(lua)) luaL_error(lua, "the rule runs too long");
    }};
    // The instruction hook does not fire while a C function of the string library is matching, so
    // one long match could outlast the limit. The pattern functions therefore ask for the time
    // themselves.
    script::open_bounded_patterns(state, rule_bound);
}

// Runs steps in an empty state, under the limits. A script error ends them.
class limited_run {
public:
    // All the work happens in the constructor: when it returns, the state is closed and the steps
    // have finished or failed. That is why the steps may capture the caller's locals by reference.
    explicit limited_run(std::function<void(lua_State*)> steps) : m_steps(std::move(steps)) {
        lua_State* state = lua_newstate(allocate, this);
        if (!state) return;
        lua_sethook(state, check_time, LUA_MASKCOUNT, instructions_between_checks);
        // The status is dropped on purpose of the callers' scheme: they set their defaults
        // beforehand, and a failed run leaves whatever the steps had not yet replaced.
        lua_cpcall(state, run_steps, nullptr);
        lua_close(state);
    }

private:
    // The allocator's user data is the run itself. It is shared by all coroutines of a state, so
    // the hook finds the run from any of them.
    static limited_run& of(lua_State* state) {
        void* run = nullptr;
        lua_getallocf(state, &run);
        return *static_cast<limited_run*>(run);
    }

    friend bool out_of_time(lua_State* state) { return processor_seconds() > of(state).m_deadline; }

    static int run_steps(lua_State* state) {
        of(state).m_steps(state);
        return 0;
    }

    // Once the time is up every step fails, so that a protected call cannot carry on.
    static void check_time(lua_State* state, lua_Debug*) {
        if (!out_of_time(state)) return;
        lua_sethook(state, check_time, LUA_MASKCOUNT, 1);
        luaL_error(state, "the rule runs too long");
    }

    static void* allocate(void* run, void* block, std::size_t old_size, std::size_t new_size) {
        auto& used = static_cast<limited_run*>(run)->m_memory;
        // With 8,388,000 bytes in use, growing a block from 100 to 1000 would make 8,388,900, so
        // it is refused; Lua turns that into a memory error. The old block and the count stay as
        // they were. Freeing and shrinking always pass, since the count never exceeds the limit.
        if (used - old_size + new_size > memory_limit) return nullptr;
        used = used - old_size + new_size;
        if (new_size > 0) return std::realloc(block, new_size);
        std::free(block);
        return nullptr;
    }

    std::function<void(lua_State*)> m_steps;
    std::size_t m_memory = 0;
    // Set before the constructor's body runs, so opening the libraries is paid from the same time
    // as the rule.
    double m_deadline = processor_seconds() + processor_seconds_limit;
};

bool read_text(lua_State* state, int position, std::string& text) {
    // Lua also takes a number for a string here, so 5 is read as "5". Anything else, such as nil
    // or a table, leaves the text untouched.
    if (!lua_isstring(state, position)) return false;
    text = lua_tostring(state, position);
    return true;
}

bool read_number(lua_State* state, int position, int& number) {
    using limits = std::numeric_limits<int>;
    if (!lua_isnumber(state, position)) return false;
    const double value = lua_tonumber(state, position);
    // Casting a double beyond the range of int is undefined, hence the clamp: 1e10 becomes
    // 2147483647. Clamping does not help with NaN, which becomes 0.
    number = std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, limits::min(), limits::max()));
    return true;
}

}  // namespace

std::string class_tools::get_rule_value(const std::string& rule, const std::string& name, const std::string& fallback) {
    std::string value = fallback;
    const limited_run run([&](lua_State* state) {
        open_harmless_libraries(state);
        run_text(state, rule);
        lua_getglobal(state, name.c_str());
        // Reached only when the rule ran to its end. A rule that sets the name and then fails or
        // loops still gives the fallback.
        read_text(state, -1, value);
    });
    return value;
}

int class_tools::get_rule_value(const std::string& rule, const std::string& name, int fallback) {
    const auto value = get_rule_value(rule, name, "");
    // An empty value gives the fallback just as a missing one does, but a text without a leading
    // number gives 0.
    return value.empty() ? fallback : to_int(value);
}

bool class_tools::GetRuleInfo(const std::string& rule, int index, int& first, int& second, std::string& text) {
    bool complete = false;
    const limited_run run([&](lua_State* state) {
        open_harmless_libraries(state);
        run_text(state, rule);
        lua_getglobal(state, "table_info");
        lua_pushinteger(state, index);
        // Lua fills missing results up to three with nil, so the positions below always exist; a
        // nil then makes the answer false.
        lua_call(state, 1, 3);
        // Read from the last result to the first. On false, text and second may already have been
        // overwritten.
        complete = read_text(state, -1, text) && read_number(state, -2, second) && read_number(state, -3, first);
    });
    return complete;
}

}  // namespace hall
