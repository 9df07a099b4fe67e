#include "game/script/script_package.h"

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "engine/base/text.h"
#include "engine/io/file_utils.h"
#include "engine/script/script_engine.h"
#include "engine/script/script_files.h"
#include "engine/widgets/layout.h"

namespace hall {

void confine_script_files(int package_id) {
    const auto data = class_tools::get_cache_path(), writable = class_tools::get_document_path();
    const auto resources = FileUtils::instance().getResourceRoot();
    ScriptFileRules rules{
        .readable = {resources, data + "download/"},
        .writable = {writable},
        // The database with its journal and lock, the configuration archives, the other packages' code and the
        // operator's keys. The key store and the device id lie outside every folder above, and stay hidden behind a
        // link too.
        .hidden = {writable + "database.db*", writable + "hall.lock", writable + "*.zip", writable + "games/",
                   resources + "operator.json", data + "database.db*", data + "storage.key", data + "device.id"},
        // Beside the others' and out of every package's reach.
        .ledger = data + format("script_files/%d.list", package_id),
    };
    if (package_id != 0) rules.writable.push_back(class_global_data::get_game_install_path(package_id));
    ScriptFiles::instance().setRules(rules);
}

bool script_package::start(int package_id, Layout* host, Callback<> on_stopped) {
    const RefPtr<Layout> kept = host;
    class_tools::reset_script_engine();
    confine_script_files(package_id);
    const WeakRef<Ref> state = m_state = ScriptEngine::instance().lifetime();
    m_generation = ScriptEngine::instance().generation();
    ScriptEngine::instance().setStopHandler(std::move(on_stopped));

    const auto folder = class_global_data::get_game_install_path(package_id);
    get_share_global_data()->set_curr_resource_path(folder);
    get_share_global_data()->set_curr_lua_path(folder);
    // From here on the script may close its host, and this object with it.
    const bool loaded = ScriptEngine::instance().runFile(folder + "main.lua").completed;
    return state && ScriptEngine::instance().callGlobal("init", {host}) && loaded;
}

void script_package::call(const char* name, ScriptArguments arguments) const {
    if (is_running()) ScriptEngine::instance().callGlobal(name, arguments);
}

void script_package::end() {
    // A stopped package is no longer running, but its state and its folder are still in place.
    if (std::exchange(m_generation, -1) != ScriptEngine::instance().generation()) return;
    m_state = nullptr;
    class_tools::reset_script_engine();
    get_share_global_data()->clear_curr_resource_path();
}

}  // namespace hall
