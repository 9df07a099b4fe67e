// A downloaded package as its host runs it: a game, the activity page, the luck wheel or a mini game.
#pragma once

#include <set>

#include "core/hall.h"
#include "engine/base/callback.h"
#include "engine/script/script_value.h"

namespace engine {
class Layout;
}

namespace hall {

// What every script may read and write, and with a package id, the package's own folders too.
void confine_script_files(int package_id = 0);

// There is one script engine, so starting a package ends the one before. That one's host can go on calling: nothing
// of the new package runs in its place.
class script_package {
public:
    // Gives the installed package a fresh engine and its folder's paths, runs its "main.lua" and calls init(host).
    // False when either failed. `on_stopped` runs once if a call of the package runs too long or its memory grows too
    // large: it is then no longer running, and its host should close.
    bool start(int package_id, Layout* host, Callback<> on_stopped = {});
    bool is_running() const { return m_state != nullptr; }

    // Calls a global function of the package. A missing one is logged once, and not at all after main.lua failed,
    // whose error said it already.
    void call(const char* name, ScriptArguments arguments = {}) const;
    void destroy() const { call("destroy"); }
    // Resets the engine, which ends everything of the package, and takes its folder off the resource paths. Nothing,
    // once another package has the engine.
    void end();

private:
    static void show_faults_on_screen();
    void report_missing(const char* name) const;

    WeakRef<Ref> m_state;
    int m_generation = -1;
    int m_package_id = 0;
    bool m_loaded = false;
    mutable std::set<std::string> m_missing;
};

}  // namespace hall
