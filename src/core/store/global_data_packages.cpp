// class_global_data: where packages live, and the search paths of the one that runs.
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "core/tools/xml.h"
#include "engine/base/text.h"
#include "engine/io/file_utils.h"
#include "engine/script/script_engine.h"

namespace hall {

std::string class_global_data::get_game_download_path(int id) {
    return class_tools::get_cache_path() + format("download/%d/", id);
}

std::string class_global_data::get_game_install_path(int id) {
    return class_tools::get_document_path() + format("games/%d/", id);
}

std::string class_global_data::get_game_package_path(int id) {
    return class_tools::get_resources_path() + format("%d/", id);
}

std::string class_global_data::get_resources_package_name() {
    return class_tools::get_document_path() + "resources.zip";
}

std::string class_global_data::get_http_res_file(const std::string& name) {
    const auto installed = get_game_install_path(package::hall_resources) + name;
    return class_tools::file_exist(installed) ? installed : get_game_package_path(package::hall_resources) + name;
}

int class_global_data::get_local_game_version(int id) {
    const auto manifest_path = get_game_install_path(id) + "list.xml";
    if (!class_tools::file_exist(manifest_path)) install_packaged_game(id);
    const auto manifest = read_xml_file(manifest_path);
    return manifest ? class_tools::to_int(manifest->attribute("version")) : 0;
}

void class_global_data::install_packaged_game(int id) {
    const auto installed_once = format("move_game_status_%d", id);
    if (get_config_value(installed_once) == "1") return;
    if (class_tools::copy_directory(get_game_package_path(id), get_game_install_path(id))) {
        set_config_value(installed_once, "1");
    }
}

void class_global_data::set_curr_lua_path(const std::string& path) {
    const auto folder = class_tools::without_trailing_slash(path);
    if (folder.empty()) return;
    auto& scripts = ScriptEngine::instance();
    if (m_origin_lua_path.empty()) m_origin_lua_path = scripts.getPackagePath();
    scripts.setPackagePath(folder + "/?.lua;" + m_origin_lua_path);
}

void class_global_data::set_curr_resource_path(const std::string& path) {
    const auto folder = class_tools::without_trailing_slash(path);
    if (folder.empty()) return;
    clear_curr_resource_path();
    m_curr_resource_path = folder;
    FileUtils::instance().addSearchPath(folder);
}

void class_global_data::clear_curr_resource_path() {
    if (!m_curr_resource_path.empty()) FileUtils::instance().removeSearchPath(std::exchange(m_curr_resource_path, {}));
}

}  // namespace hall
