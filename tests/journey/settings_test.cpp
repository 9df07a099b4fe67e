/*
 * Plays the settings popup, the operator's panel and the hall's update prompt as a player would,
 * by taps, and then reads the store, the sandbox's files or what the host was asked to do.
 * Settings opens the popup from the lobby, and OperatorPanel adds the gesture on the logon scene
 * that brings up the panel. Controls are found by picture path or by the text they show, so a
 * renamed picture or a reworded label breaks a journey even if the behaviour stays the same. A
 * failed ASSERT inside a helper ends that helper, not the test that called it.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "account/settings/ui_beta.h"
#include "account/settings/ui_setting.h"
#include "account/update/ui_update.h"
#include "core/tools/tools.h"
#include "journey/lobby_journey.h"
#include "sandbox/base/tools.h"
#include "support/game_journey.h"
#include "ui/kit/stage.h"

namespace hall {
namespace {

using namespace test;
using testing::HasSubstr;

std::string setting(const std::string& name) { return "common_new/ui_setting/" + name + ".png"; }
std::string beta(const std::string& name) { return "common_new/beta/" + name + ".png"; }
std::string prompt(const std::string& name) { return "common_new/ui_update_hint/" + name + ".png"; }

class Settings : public LobbyJourney {
protected:
    void open_settings() {
        // The settings button may be out of view; then the more button has to be tapped first to
        // reach it.
        if (!player.find("scene_room_new/btn_setting.png")) player.tap("scene_room_new/btn_more.png");
        player.tap("scene_room_new/btn_setting.png");
        ASSERT_TRUE(player.waits_for(setting("setting_back")));
        player.waits(0.3);
    }

    // Taps the first child of the row's picture, which is the switch. The row must be on display,
    // because the result of find is dereferenced unchecked. A tap on the row itself opens its
    // explanation instead.
    void flip(const std::string& row) { player.tap(player.find(setting(row))->getChildren().front().get()); }

    // Reads the store and not the popup, so it also works when no popup is open. A volume counts
    // as on when it is not zero.
    static std::vector<bool> switches() {
        return {store().get_music_volume() != 0, store().get_effects_volume() != 0, store().get_bool_shake() != 0,
                store().get_bool_hide_talk() != 0, store().get_bool_down_head() != 0};
    }
};

TEST_F(Settings, SurviveARestart) {
    ASSERT_TRUE(enters_lobby());
    open_settings();
    EXPECT_TRUE(player.sees("ann"));
    player.saves_screen("settings");
    auto expected = switches();
    // Inverts all five flags, so the test holds whatever the defaults are. With two switches on at
    // first, three are expected afterwards.
    expected.flip();
    for (const char* row : {"music_sound", "musci_effect", "shake", "hide_talk", "down_head"}) flip(row);
    EXPECT_EQ(switches(), expected);

    ASSERT_TRUE(comes_back());
    // Compared before the popup is opened again, so that opening it cannot be what restores the
    // values.
    EXPECT_EQ(switches(), expected);
    open_settings();
    // One switch_on picture is expected for each flag that is true. ssize gives a signed count, to
    // match the signed result of ranges::count.
    EXPECT_EQ(std::ssize(player.find_all(setting("switch_on"))), std::ranges::count(expected, true));

    player.tap(setting("down_head"));
    EXPECT_TRUE(player.sees("仅在WIFI网络缓存下载自定义头像"));
    player.saves_screen("settings_tip");
    player.tap_at({5, 5});
    EXPECT_FALSE(player.sees("说明"));
}

TEST_F(Settings, ClearTheCacheButNotTheGames) {
    ASSERT_TRUE(enters_lobby());
    // The limit between the units: 1024 is still shown in KB, while 1025 / 1024 = 1.001 already
    // reads as 1.0MB, and 2048 / 1024 gives 2.0MB.
    for (const auto& [kilobytes, text] : {std::pair{1024, "(1024KB)"}, {1025, "(1.0MB)"}, {2048, "(2.0MB)"}}) {
        store().set_config_int("cache_size", kilobytes);
        UISetting::ShowSetting(true);  // at once, before a head's download adds to the size
        EXPECT_TRUE(player.waits_for(text));
        player.tap("common_new/popus_close.png");
        ASSERT_TRUE(player.waits_until_gone(setting("setting_back")));
    }
    // One file of each kind: clearing must remove the head and the partial download, which lie
    // under different roots, but leave the game, which shares the writable root with the head.
    const auto head = sandbox.writable() + "head/1.png", game = sandbox.writable() + "games/7/main.lua";
    const auto download = sandbox.data() + "download/part";
    for (const auto& file : {head, game, download}) test::write_file(file, "x");

    open_settings();
    player.tap(setting("clear_cache"));
    EXPECT_TRUE(player.waits_for("缓存已成功清除..."));
    EXPECT_TRUE(player.sees("(0KB)"));
    EXPECT_FALSE(class_tools::file_exist(head) || class_tools::file_exist(download));
    EXPECT_TRUE(class_tools::file_exist(game));
}

TEST_F(Settings, LeadToTheServicesAndOutOfTheAccount) {
    ASSERT_TRUE(enters_lobby());
    open_settings();
    // The horizontal centre of a picture on the stage. The picture must exist, since the result of
    // find is dereferenced.
    const auto middle = [&](const char* name) { return player.find(setting(name))->getWorldBounds().centre().x; };
    EXPECT_NEAR((middle("btn_server") + middle("btn_update")) / 2, middle("setting_back"), 1);  // the row is centred
    player.tap(setting("btn_server"));
    EXPECT_THAT(host.last_call("show_url").at(0), HasSubstr("/page/terms"));
    player.tap(setting("btn_custmer"));
    EXPECT_THAT(host.last_call("show_url").at(0), HasSubstr("/page/feedback"));
    player.tap(setting("btn_about"));
    EXPECT_EQ(host.message_box, "版本:v" + std::to_string(store().get_version()) + "\n");
    player.tap(setting("btn_update"));
    EXPECT_TRUE(player.waits_for("当前版本为最新版本，无需更新"));

    player.tap(setting("btn_change_account"));
    player.tap("确定");
    ASSERT_TRUE(reaches_scene(scene_id::logon));
    log_on_as("bob");
    ASSERT_TRUE(reaches_lobby());
    // Bob's number in the store shows that the account really changed and that ann's session was
    // not resumed.
    EXPECT_EQ(store().user_data.user_id, bob_id);
}

class SettingsInAGame : public GameJourney {};

TEST_F(SettingsInAGame, NeitherLogOutNorClearTheCache) {
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(takes_seat());
    player.tap("twenty_one/btn_settings.png");
    player.tap(setting("clear_cache"));
    EXPECT_TRUE(player.waits_for("请离开游戏后再进行此操作..."));
    // The popup is open at this point, as its clear_cache button has just been tapped, so the
    // missing button is not due to a missing popup.
    EXPECT_FALSE(player.sees(setting("btn_change_account")));
}

class OperatorPanel : public Settings {
protected:
    // Nine taps, three in each of three corners, in this order. The logon scene must be reached
    // first, so callers may start this while the client is still on its way there.
    void make_gesture() {
        ASSERT_TRUE(reaches_scene(scene_id::logon));
        player.waits(0.5);
        for (const Point corner : {Point{10, 630}, Point{10, 10}, Point{visible_size().width - 10, 10}}) {
            for (int i = 0; i < 3; ++i) player.tap_at(corner);
        }
    }

    static std::string stored_line() {
        std::string address;
        int port = 0;
        store().get_lobby_address(address, port);
        return store().get_config_value("logon_type_id") + " " + address + ":" + std::to_string(port);
    }
};

TEST_F(OperatorPanel, SwitchesTheServerLine) {
    auto settings = sandbox.settings();
    settings["login_hosts"] = "127.0.0.11|127.0.0.12";
    settings["demo_host"] = "127.0.0.13";
    settings["test_host"] = "127.0.0.14";
    // Written before start(), so that the client comes up with these hosts.
    sandbox::write_file(sandbox.resources() + "operator.json", sandbox::to_text(settings));
    start();
    // Each button stores its own type and host. The regular line keeps both of its hosts, still
    // joined by the bar.
    for (const auto& [button, line] : {std::pair{"demo登录", "1 127.0.0.13:9002"},
                                       {"测试登录", "2 127.0.0.14:9002"},
                                       {"正式登录", "0 127.0.0.11|127.0.0.12:9002"}}) {
        make_gesture();
        player.tap(button);
        EXPECT_EQ(stored_line(), line);
        player.waits(0.05);
        EXPECT_TRUE(player.waits_for("网络异常，请重新尝试连接(3)"));  // nothing listens there
    }

    make_gesture();
    player.type("请输入地址", "127.0.0.1");
    player.type("请输入端口", "abc");
    player.tap(beta("btn_item_26"));
    EXPECT_TRUE(player.waits_for("地址或者端口错误"));
    const auto port = std::to_string(sandbox.port(Service::login));
    // A field is found by the text it shows, which is "abc" by now and no longer the prompt.
    player.type("abc", port);
    player.tap(beta("btn_item_26"));
    EXPECT_EQ(stored_line(), "3 127.0.0.1:" + port);
    // Logging on proves that the typed line is used and not just stored.
    log_on_as("ann");
    EXPECT_TRUE(reaches_lobby());
}

TEST_F(OperatorPanel, ServesATester) {
    ASSERT_TRUE(enters_lobby("tester"));
    open_settings();
    player.tap(setting("btn_about"));
    // For a tester the same button opens the panel, so no version text reaches the message box.
    EXPECT_EQ(host.message_box, "");
    player.saves_screen("operator_panel");

    player.tap(beta("btn_item_1"));
    EXPECT_THAT(host.message_box, HasSubstr("IP\t : 127.0.0.1\n"));
    EXPECT_THAT(host.message_box, HasSubstr("game_id:  101  json_version: 1  local_version: 0  \n"));
    // The version has to be 1 beforehand; otherwise the 0 after the tap would prove nothing.
    ASSERT_EQ(store().get_local_game_version(package::hall_resources), 1);
    player.tap(beta("btn_item_57"));
    EXPECT_EQ(store().get_local_game_version(package::hall_resources), 0);

    player.type(std::to_string(store().get_version()), "120");
    player.tap("修改版本");
    // Hands the logon result straight to the panel, so no server has to refuse the version.
    ui::find_instance<UIBeta>()->on_logon_result(logon_result::version_too_old, "");
    EXPECT_TRUE(player.waits_for("必须升级后才能继续游戏"));
    // A tap on the panel's own title leaves it open; the tap beside it further down closes it.
    player.tap(beta("title_oper"));
    EXPECT_TRUE(player.sees("修改版本"));
    player.tap_at({5, 300});
    EXPECT_FALSE(player.sees("修改版本"));

    ASSERT_TRUE(comes_back());
    EXPECT_EQ(store().get_version(), 120);
    EXPECT_EQ(store().get_config_int("beta_version"), 0);
}

TEST_F(OperatorPanel, LeavesTheGamesAloneWhileATableIsOpen) {
    ASSERT_TRUE(enters_lobby("tester"));
    for (const auto* step : {"logo_101.png", "高手对战场", "立即下载", "立即升级"}) player.tap(step);
    ASSERT_TRUE(reaches_scene(scene_id::playground));
    constexpr int game_id = 101;
    const int installed = store().get_local_game_version(game_id);
    // The button under test sets versions to 0, so a game that started at 0 would pass the last
    // check even if it had been wiped.
    ASSERT_NE(installed, 0);
    player.tap("common_new/ui_playground/btn_setting.png");
    ASSERT_TRUE(player.waits_for(setting("btn_about")));
    player.waits(0.3);
    player.tap(setting("btn_about"));
    player.tap(beta("btn_item_57"));
    EXPECT_TRUE(player.waits_for("请离开游戏后再进行此操作..."));
    EXPECT_EQ(store().get_local_game_version(game_id), installed);
}

class HallUpdate : public LobbyJourney {};

TEST_F(HallUpdate, IsOfferedToAnOldClient) {
    sandbox.configure([](Configuration& config) { config.newest_version = 200; });
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(player.waits_for_start("新版本修复了已知问题"));
    player.saves_screen("hall_update");
    ASSERT_TRUE(player.waits_for("（1）"));
    // Tapped by position while the countdown still runs: the prompt must stay, as the next tap
    // needs its quick_update button.
    player.tap_at(place_of(prompt("see_u_later")));
    player.tap(prompt("quick_update"));
    EXPECT_THAT(host.last_call("open_url").at(0), HasSubstr("/page/update"));
    ASSERT_TRUE(player.waits_for("（0）"));
    player.tap(prompt("see_u_later2"));
    EXPECT_TRUE(player.waits_until_gone(prompt("quick_update")));

    // Without wifi the second form of the button is there with the prompt, and no countdown is
    // awaited.
    host.wifi = false;
    ASSERT_TRUE(comes_back());
    ASSERT_TRUE(player.waits_for(prompt("quick_update")));
    EXPECT_TRUE(player.sees(prompt("see_u_later2")));
}

TEST_F(HallUpdate, DownloadsRetriesAndKeepsOfferingToInstall) {
    ASSERT_TRUE(enters_lobby());
    sandbox.faults().add("/page/update", Fault::reply(404), 1);
    UIUpdate::ShowUpdate();
    // Reports of 10%, 40% and then 20%: the label must stay at 40% and not run backwards.
    for (const int hundreds_of_megabytes : {1, 4, 2}) {
        ui::find_instance<UIUpdate>()->on_update_progress(
            0, {.total_bytes = 1000'000'000, .downloaded_bytes = hundreds_of_megabytes * 100'000'000});
    }
    EXPECT_TRUE(player.sees("正在下载最新版本(40%)"));
    ASSERT_TRUE(player.waits_for("下载异常中断，错误代码(22)"));

    // The held answer keeps the connecting text on screen long enough to be seen; clearing the
    // faults lets the download go on.
    sandbox.faults().add("/page/update", Fault::hold());
    player.tap("重新尝试");
    ASSERT_TRUE(player.waits_for("正在连接下载服务器..."));
    player.saves_screen("hall_download");
    sandbox.faults().clear();
    player.tap("安装");
    ASSERT_TRUE(player.waits_until([&] { return !host.opened_urls.empty(); }));
    EXPECT_EQ(host.opened_urls.back(), sandbox.data() + "download/lobby.apk");
    EXPECT_TRUE(class_tools::file_exist(host.opened_urls.back()));
    // Opening the package does not end the offer: the player may have left the installer without
    // installing.
    EXPECT_TRUE(player.waits_for("下载已完成，建议立即安装"));
}

}  // namespace
}  // namespace hall
