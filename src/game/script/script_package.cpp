#include "game/script/script_package.h"

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/io/file_utils.h"
#include "engine/script/script_engine.h"
#include "engine/script/script_files.h"
#include "engine/widgets/layout.h"
#include "ui/panel.h"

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

// In the sandbox's setup an author sees a fault without the log: its first line, along the bottom of the screen until
// the next fault or for a while. The main layer is the scene's that runs the package, even during its init.
void show_fault(const std::string& message) {
    constexpr int tag = 0x5f17, above_everything = 1 << 30;
    constexpr float shown_seconds = 15, height = 90;
    Node* scene = get_share_global_data()->get_main_layer();
    if (!scene) return;
    if (auto* earlier = scene->getChildByTag(tag)) earlier->removeFromParent();
    const auto width = visible_size().width;
    auto* plate = ui::add_layout(scene, {width, height});
    plate->setTag(tag);
    plate->setZOrder(above_everything);
    plate->setBackgroundColor({70, 8, 8}, 220);
    ui::add_text_area(plate, "脚本错误：" + message.substr(0, message.find('\n')), 22, {255, 232, 200},
                      {width - 40, height - 10}, {width / 2, height / 2}, anchor::centre, HorizontalAlignment::left);
    plate->runAction(act::sequence({act::delay(shown_seconds), act::remove_self()}));
}

void script_package::show_faults_on_screen() {
    const auto& extras = get_share_global_data()->config_extras;
    const auto setting = extras.find("show_script_faults");
    const bool shown = setting != extras.end() && setting->second == "1";
    ScriptEngine::instance().setFaultObserver(shown ? show_fault : std::function<void(const std::string&)>());
}

bool script_package::start(int package_id, Layout* host, Callback<> on_stopped) {
    const RefPtr<Layout> kept = host;
    class_tools::reset_script_engine();
    m_package_id = package_id;
    confine_script_files(package_id);
    const WeakRef<Ref> state = m_state = ScriptEngine::instance().lifetime();
    m_generation = ScriptEngine::instance().generation();
    ScriptEngine::instance().setStopHandler(std::move(on_stopped));

    const auto folder = class_global_data::get_game_install_path(package_id);
    get_share_global_data()->set_curr_resource_path(folder);
    get_share_global_data()->set_curr_lua_path(folder);
    ScriptEngine::instance().setSourceLabel(folder, "package " + std::to_string(package_id) + ": ");
    show_faults_on_screen();
    m_missing.clear();
    // From here on the script may close its host, and this object with it.
    const bool loaded = m_loaded = ScriptEngine::instance().runFile(folder + "main.lua").completed;
    if (!state) return false;
    if (!ScriptEngine::instance().hasGlobal("init")) {
        if (loaded) report_missing("init");
        return false;
    }
    return ScriptEngine::instance().callGlobal("init", {host}) && loaded;
}

void script_package::call(const char* name, ScriptArguments arguments) const {
    if (!is_running()) return;
    if (ScriptEngine::instance().hasGlobal(name)) {
        ScriptEngine::instance().callGlobal(name, arguments);
    } else if (m_loaded && m_missing.insert(name).second) {
        report_missing(name);
    }
}

// As a script's own error is: named by its package, and in the sandbox's setup on screen too.
void script_package::report_missing(const char* name) const {
    ScriptEngine::instance().reportFault(format("package %d: there is no global function '%s'", m_package_id, name));
}

void script_package::end() {
    // A stopped package is no longer running, but its state and its folder are still in place.
    if (std::exchange(m_generation, -1) != ScriptEngine::instance().generation()) return;
    m_state = nullptr;
    class_tools::reset_script_engine();
    get_share_global_data()->clear_curr_resource_path();
}

}  // namespace hall
