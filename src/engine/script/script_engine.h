// The Lua host. A missing file or global and a script's error are logged, and never end the program. Main thread.
#pragma once

#include <functional>
#include <span>

#include "engine/base/callback.h"
#include "engine/script/script_limits.h"
#include "engine/script/script_value.h"

struct lua_State;

namespace engine {

class NativeFunction;
class ScriptState;

class ScriptEngine {
public:
    static ScriptEngine& instance();
    ScriptEngine();
    ~ScriptEngine();

    // Ends the state and makes a new one with the standard libraries and the engine's bindings. The old state's
    // timers, handlers and references go dead; a call that is running in it still runs to its end.
    void reset();
    // Lives until the next reset, or until the state stops a call past its limits: tells a host whether the state is
    // still the one that it started, and running.
    Ref* lifetime();
    // Counts the resets: a stopped state is still the engine's until the next.
    int generation() const { return m_generation; }
    // For the states made from now on, by this engine or by one of a later start of the application.
    static void setLimits(const ScriptLimits& limits);
    // The current state calls it once, when it stops a call past its limits and ends.
    void setStopHandler(Callback<> handler);

    // `open` is the tolua_NAME_open of a package that hall_bindings() generated.
    void openPackage(int (*open)(lua_State*));
    void registerFunctions(std::span<const NativeFunction> functions);

    // Where `require` looks: patterns joined by ";". A relative one is tried in every search path.
    std::string getPackagePath();
    void setPackagePath(const std::string& path);

    // Until the next reset, a script's error, the traceback included, reads `label` where a file's name begins with
    // `folder`: "package 201: main.lua:12: ...".
    void setSourceLabel(std::string folder, std::string label);
    std::string labelled(std::string text) const;
    // Each script error, once logged, goes to it too. It must not call the script.
    void setFaultObserver(std::function<void(const std::string&)> observer) { m_fault_observer = std::move(observer); }
    void reportFault(const std::string& message);
    // The file and line of the script code that is running, labelled; "" when none is.
    std::string runningLine() const;

    bool hasGlobal(const char* name);

    // Source text only.
    ScriptResult runFile(const std::string& file);
    ScriptResult runText(std::string_view source, const std::string& name = "text");
    ScriptResult callGlobal(const char* name, ScriptArguments arguments = {});

private:
    ScriptState& state();

    RefPtr<ScriptState> m_state;
    int m_generation = 0;
    std::string m_source_folder, m_source_label;
    std::function<void(const std::string&)> m_fault_observer;
};

}  // namespace engine
