/*
 * Owns the one current script state and passes the program's calls on to it. The state is made on
 * first need by state(), so nearly any call may create it; reset() ends it and starts another at
 * once. What was given to the old state, such as functions, the stop handler or the package path,
 * is not carried over by reset() and has to be set again. Fault texts pass through labelled()
 * before they reach the log or the observer.
 */
#include "engine/script/script_engine.h"

#include "engine/base/log.h"
#include "engine/base/shared.h"
#include "engine/io/file_utils.h"
#include "engine/script/native_function.h"
#include "engine/script/script_state.h"

namespace engine {

namespace {

// Read only when a state is made, so new limits leave a running state alone and apply after the
// next reset().
ScriptLimits g_limits;

// Not the global "package", which a script may have replaced.
void push_package_table(lua_State* lua) { lua_getfield(lua, LUA_REGISTRYINDEX, script::package_key); }

}  // namespace

ScriptEngine& ScriptEngine::instance() { return shared<ScriptEngine>(); }

ScriptEngine::ScriptEngine() = default;

ScriptEngine::~ScriptEngine() {
    if (m_state) m_state->end();
}

ScriptState& ScriptEngine::state() {
    if (!m_state) {
        m_state = new ScriptState(g_limits);
        // m_state holds a reference of its own; without giving back the one from `new`, the state
        // would never be freed.
        m_state->release();
    }
    return *m_state;
}

void ScriptEngine::reset() {
    // m_state is emptied before the old state ends, so nothing that runs meanwhile can reach the
    // dying state through it, while `old` keeps it alive until end() returns. The source label is
    // cleared only afterwards, so faults reported during the ending still get it.
    if (const auto old = std::exchange(m_state, nullptr)) old->end();
    ++m_generation;
    m_source_folder.clear();
    m_source_label.clear();
    state();
}

void ScriptEngine::setSourceLabel(std::string folder, std::string label) {
    m_source_folder = std::move(folder);
    m_source_label = std::move(label);
}

std::string ScriptEngine::labelled(std::string text) const {
    // An empty folder would match at every position and the loop would not finish.
    if (m_source_folder.empty()) return text;
    for (auto at = text.find(m_source_folder); at != std::string::npos; at = text.find(m_source_folder, at)) {
        text.replace(at, m_source_folder.size(), m_source_label);
        // Goes on behind the label, which may itself contain the folder. With folder "/data/game"
        // and label "game", "/data/game/a.lua:3" becomes "game/a.lua:3".
        at += m_source_label.size();
    }
    return text;
}

void ScriptEngine::reportFault(const std::string& message) {
    const auto text = labelled(message);
    log_error("script error: %s", text.c_str());
    if (m_fault_observer) m_fault_observer(text);
}

// The first frame of script code, below any native function that it called.
std::string ScriptEngine::runningLine() const {
    // Asking for the line does not create a state.
    if (!m_state) return "";
    lua_Debug frame{};
    for (int level = 0; lua_getstack(m_state->lua(), level, &frame); ++level) {
        // Native functions report line -1 and are passed over.
        if (lua_getinfo(m_state->lua(), "Sl", &frame) && frame.currentline > 0) {
            return labelled(std::string(frame.short_src) + ":" + std::to_string(frame.currentline));
        }
    }
    return "";
}

bool ScriptEngine::hasGlobal(const char* name) {
    lua_State* lua = state().lua();
    lua_pushstring(lua, name);
    // A raw read, so no metatable of the script's runs or raises an error here. A global that
    // holds false counts as found; only nil does not.
    lua_rawget(lua, LUA_GLOBALSINDEX);
    const bool found = !lua_isnil(lua, -1);
    lua_pop(lua, 1);
    return found;
}

void ScriptEngine::setLimits(const ScriptLimits& limits) { g_limits = limits; }

Ref* ScriptEngine::lifetime() { return state().lifetime(); }

void ScriptEngine::setStopHandler(Callback<> handler) { state().setStopHandler(std::move(handler)); }

void ScriptEngine::openPackage(int (*open)(lua_State*)) { state().callNative(open); }

void ScriptEngine::registerFunctions(std::span<const NativeFunction> functions) {
    // Must be a reference: registerIn stores the address of the element itself, so the caller's
    // array has to outlive the state.
    for (const auto& function : functions) function.registerIn(state().lua());
}

std::string ScriptEngine::getPackagePath() {
    lua_State* lua = state().lua();
    push_package_table(lua);
    lua_pushliteral(lua, "path");
    lua_rawget(lua, -2);
    // Copied before the pop, as Lua's pointer is good only while the value stays on the stack. A
    // path that a script has set to something like a table reads as empty.
    std::string path = lua_isstring(lua, -1) ? lua_tostring(lua, -1) : "";
    lua_pop(lua, 2);
    return path;
}

void ScriptEngine::setPackagePath(const std::string& path) {
    lua_State* lua = state().lua();
    push_package_table(lua);
    lua_pushliteral(lua, "path");
    script::push(lua, path);
    // Takes the key and the value off the stack, which leaves only the table to pop.
    lua_rawset(lua, -3);
    lua_pop(lua, 1);
}

// The file's name also becomes the name of the chunk. When it cannot be read, nothing runs and the
// result is a default one; this is logged directly, without going through reportFault.
ScriptResult ScriptEngine::runFile(const std::string& file) {
    const auto source = FileUtils::instance().read(file);
    if (source) return runText(*source, file);
    log_error("script error: cannot read %s", file.c_str());
    return {};
}

ScriptResult ScriptEngine::runText(std::string_view source, const std::string& name) {
    return state().run(source, name);
}

ScriptResult ScriptEngine::callGlobal(const char* name, ScriptArguments arguments) {
    return state().callGlobal(name, arguments);
}

}  // namespace engine
