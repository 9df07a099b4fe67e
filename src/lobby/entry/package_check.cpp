#include "lobby/entry/package_check.h"

#include "account/update/ui_game_update.h"
#include "core/store/global_data.h"
#include "ui/kit/pages.h"
#include "ui/panel.h"

namespace hall {

namespace {

bool find_newest_version(int package, struct_version_data& newest) {
    if (get_share_global_data()->get_newest_game_version(package, newest)) return true;
    UIHinting::ShowHinting("当前游戏网络版本没有配置！！");
    return false;
}

void ask(const std::string& text, const std::string& ok_text, Callback<> on_ok) {
    UIMessageBoxEx::ShowMessageBox(
        {.text = text, .ok_text = ok_text, .cancel_text = "稍后再说", .on_ok = std::move(on_ok)});
}

void on_lua_game_update_result(int code, const Callback<>& on_updated) {
    code == 0 ? on_updated() : UIHinting::ShowHinting(format("游戏更新时发生错误，错误代码(%d)", code));
}

void on_btn_lua_game_update_ok(int package, const Callback<>& on_updated) {
    UIGameUpdate::ShowUpdate(package, [on_updated](int code) { on_lua_game_update_result(code, on_updated); });
}

// A game, a playground and a mini game are all fetched the same way.
Callback<> download_of(int package, const Callback<>& on_updated) {
    return [package, on_updated] { on_btn_lua_game_update_ok(package, on_updated); };
}

}  // namespace

bool check_geme_download(int game_id, const Callback<>& on_updated) {
    struct_version_data newest;
    if (!find_newest_version(game_id, newest)) return false;
    const int installed = get_share_global_data()->get_local_game_version(game_id);
    if (installed >= newest.version) return true;

    // A game that is not a script comes only with a new client.
    const Callback<> on_btn_cplus_game_update_ok = &open_update_page;
    const auto update = newest.script ? download_of(game_id, on_updated) : on_btn_cplus_game_update_ok;
    if (installed != 0) {
        ask(newest.desc, "立即升级", update);
    } else if (newest.script) {
        ask("您还没有下载该游戏，是否立即下载？", "立即下载", update);
    } else {
        ask("需要更新才能进入该游戏，是否立即更新？", "立即更新", update);
    }
    return false;
}

bool check_playground_download(int game_id, const Callback<>& on_updated) {
    const int package = playground_package(game_id);
    struct_version_data newest;
    if (!find_newest_version(package, newest)) return false;
    if (get_share_global_data()->get_local_game_version(package) >= newest.version) return true;
    ask(newest.desc, "立即升级", download_of(package, on_updated));
    return false;
}

bool check_mini_game_download(int game_id, const Callback<>& on_updated) {
    struct_version_data newest;
    if (!get_share_global_data()->get_newest_game_version(game_id, newest)) return false;
    const int installed = get_share_global_data()->get_local_game_version(game_id);
    if (installed == 0) {
        ask("你还未安装该游戏，是否立即下载安装？", "立即下载", download_of(game_id, on_updated));
    } else if (installed < newest.version) {
        ask(newest.desc, "立即更新", download_of(game_id, on_updated));
    }
    return installed != 0 && installed >= newest.version;
}

}  // namespace hall
