// Packages whose signature does not hold, from a download server that an attacker holds: games, the hall's resources
// and the hall itself. Each is refused, the old files stay and the player is told.
#include "account/update/ui_update.h"
#include "core/tools/tools.h"
#include "game/room/room_protocol.h"
#include "journey/lobby_journey.h"

namespace test {
namespace {

using hall::class_tools;
using hall::package::hall_resources;
using sandbox::Spoil;

constexpr int game_id = 102;
// What the room answers, and how the player sees it, with the refusal's code added.
constexpr auto turned_away = "房间维护中", told_turned_away = "房间维护中(1)";

// Publishes packages in the sandbox, spoils them, and then compares the installed files and
// versions with what was there before.
class SignedPackages : public LobbyJourney {
protected:
    // The room refuses every logon, which serves as a finish line: its message shows that the
    // update went through and the client went on to the room, without a game being played.
    SignedPackages() {
        player.expects_error("not signed with the operator's key");
        sandbox.faults().add({hall::room_main::logon, hall::room_logon::request}, Fault::refuse(1, turned_away));
    }

    // The text of an installed file, read from the disk, so it shows what the update left there
    // and not what the client believes.
    static std::string installed(int package, const std::string& name) {
        return read_file(hall::class_global_data::get_game_install_path(package) + name);
    }

    // The script carries its version as text, so a later look at the installed file tells which
    // version it came from.
    void publishes(int package, int version) {
        sandbox.packages().put(package, "main.lua", "-- version " + std::to_string(version));
        sandbox.packages().set_version(package, version);
    }

    // The question differs between a first download and an upgrade, so waiting for it also checks
    // which of the two the client thinks it needs.
    void updates_game(const std::string& question, const std::string& button) {
        player.tap("logo_102.png");
        player.tap("闪电初级场");
        ASSERT_TRUE(player.waits_for(question));
        player.tap(button);
    }
};

TEST_F(SignedPackages, AGameWhoseManifestIsNotSignedKeepsItsOldFiles) {
    publishes(game_id, 1);
    ASSERT_TRUE(enters_lobby());
    updates_game("您还没有下载该游戏，是否立即下载？", "立即下载");
    ASSERT_TRUE(player.waits_for(told_turned_away));
    player.tap("我知道了");
    ASSERT_EQ(installed(game_id, "main.lua"), "-- version 1");

    // Two ways to fail: a manifest signed with another key, and a script that no longer matches
    // its manifest.
    for (const auto spoil : {Spoil::foreign_signature, Spoil::tampered}) {
        publishes(game_id, 2);
        // The spoilt file depends on the case: the signature belongs to list.xml, whereas
        // tampering is done to the script itself.
        sandbox.packages().spoil(game_id, spoil == Spoil::tampered ? "main.lua" : "list.xml", spoil);
        ASSERT_TRUE(comes_back());
        updates_game("闪电21点有新版本了，是否立即升级？", "立即升级");
        EXPECT_TRUE(player.waits_for("游戏更新时发生错误，错误代码(1)"));
        // With a tampered script the manifest's own signature holds, so this line is expected in
        // the log only for the foreign key.
        if (spoil == Spoil::foreign_signature) {
            EXPECT_EQ(player.logged("package 102: its manifest is not signed with the operator's key"), 1);
        }
        EXPECT_EQ(installed(game_id, "main.lua"), "-- version 1");
        // The version must stay at 1 along with the files; if it rose to 2, the client would no
        // longer offer the upgrade.
        EXPECT_EQ(store().get_local_game_version(game_id), 1);
        // Both files are mended whichever was spoilt, so the next round starts with one fault
        // only.
        sandbox.packages().mend(game_id, "list.xml");
        sandbox.packages().mend(game_id, "main.lua");
    }

    // Version 2 is whole by now, so the same upgrade succeeds without a restart: a refusal does
    // not block later attempts.
    player.tap("闪电初级场");
    player.tap("立即升级");
    EXPECT_TRUE(player.waits_for(told_turned_away));
    EXPECT_EQ(installed(game_id, "main.lua"), "-- version 2");
}

// What the download server answers for a package, as an attacker would keep it to serve again, or elsewhere.
struct ServedPackage {
    ServedPackage(sandbox::Packages& packages, int package)
        : manifest(*packages.manifest(package)),
          signature(*packages.manifest_signature(package)),
          main(*packages.archive(package, "main.lua")) {}

    // The target may be another package than the one copied: the files then appear under that
    // package's folder, unchanged and with their valid signature.
    void served_as(TestSandbox& sandbox, int package) const {
        const auto folder = "/download/games/" + std::to_string(package) + "/";
        // The newest fault wins, and the manifest's path begins its signature's.
        sandbox.faults().add(folder + "list.xml", Fault::reply(200, manifest));
        sandbox.faults().add(folder + "list.xml.sig", Fault::reply(200, signature));
        sandbox.faults().add(folder + "main.lua.zip", Fault::reply(200, main));
    }

    std::string manifest, signature, main;
};

TEST_F(SignedPackages, AnOlderVersionServedAgainIsRefusedAndTheNewerOneStays) {
    player.expects_error("older than the installed version");
    publishes(game_id, 1);
    // Taken while version 1 is current, before version 2 replaces it on the server.
    const ServedPackage first(sandbox.packages(), game_id);
    ASSERT_TRUE(enters_lobby());
    updates_game("您还没有下载该游戏，是否立即下载？", "立即下载");
    ASSERT_TRUE(player.waits_for(told_turned_away));
    player.tap("我知道了");
    publishes(game_id, 2);
    ASSERT_TRUE(comes_back());
    updates_game("闪电21点有新版本了，是否立即升级？", "立即升级");
    ASSERT_TRUE(player.waits_for(told_turned_away));
    player.tap("我知道了");
    ASSERT_EQ(installed(game_id, "main.lua"), "-- version 2");

    // Version 3 is announced so that the client asks for an upgrade at all; what it then receives
    // are the files of version 1.
    publishes(game_id, 3);
    first.served_as(sandbox, game_id);
    ASSERT_TRUE(comes_back());
    updates_game("闪电21点有新版本了，是否立即升级？", "立即升级");
    EXPECT_TRUE(player.waits_for("游戏更新时发生错误，错误代码(1)"));
    // The signature of these files is genuine, so it is the comparison with the installed version
    // 2 that refuses them.
    EXPECT_EQ(player.logged("older than the installed version 2"), 1);
    EXPECT_EQ(installed(game_id, "main.lua"), "-- version 2");
    EXPECT_EQ(store().get_local_game_version(game_id), 2);
}

// The activity's package, signed with the same key, served on the luck wheel's path: none of its code runs.
TEST_F(SignedPackages, AnotherPackageServedInPlaceOfTheLuckWheelIsRefused) {
    player.expects_error("for another package");
    with_daily_popups(hall::module_bit::daily_luck_wheel);
    constexpr int activity = 5200;
    // The script would leave a mark in the settings if its init ever ran, and its text makes it
    // easy to recognise on the disk.
    sandbox.packages().put(activity, "main.lua", "function init(layout) set_config_value('ran', 'activity') end");
    ServedPackage(sandbox.packages(), activity).served_as(sandbox, hall::package::luck_wheel);
    ASSERT_TRUE(enters_lobby());
    EXPECT_TRUE(player.waits_for("资源加载失败，请重试..."));
    player.saves_screen("luck_wheel_swapped");
    // The key is the right one; the refusal rests on the manifest naming a package other than the
    // one asked for.
    EXPECT_EQ(player.logged("its signed manifest is for another package"), 1);
    EXPECT_FALSE(class_tools::file_exist(hall::class_global_data::get_game_install_path(hall::package::luck_wheel) +
                                         "list.xml"));
    // Neither the manifest nor the foreign script may stay behind, or a later start could take
    // them for the luck wheel.
    EXPECT_EQ(installed(hall::package::luck_wheel, "main.lua").find("activity"), std::string::npos);

    // With all faults lifted the retry fetches the real luck wheel, in the same popup and without
    // a restart.
    sandbox.faults().clear();
    player.tap("立即重试");
    EXPECT_TRUE(player.waits_for("今日还可免费抽奖1次"));
}

TEST_F(SignedPackages, UnsignedHallResourcesLeadToTheLobbyAsTheyWere) {
    publishes(hall_resources, 1);
    ASSERT_TRUE(enters_lobby());
    ASSERT_EQ(installed(hall_resources, "main.lua"), "-- version 1");

    publishes(hall_resources, 2);
    // A missing signature counts the same as a wrong one: a server could otherwise get around the
    // check by leaving it out.
    sandbox.faults().add("/download/games/5000/list.xml.sig", Fault::reply(404));
    ASSERT_TRUE(comes_back());
    // Unlike a game, the hall goes on with what it has, so the player still reaches the lobby.
    EXPECT_TRUE(player.waits_for("大厅资源更新失败，本次仍用原有资源"));
    EXPECT_EQ(player.logged("package 5000: its manifest is not signed with the operator's key: the server has no "
                            "list.xml.sig"),
              1);
    player.saves_screen("hall_resources_refused");
    EXPECT_EQ(installed(hall_resources, "main.lua"), "-- version 1");
    EXPECT_EQ(store().get_local_game_version(hall_resources), 1);
}

TEST_F(SignedPackages, NoticesFromAnotherKeyAreRefusedAndTheOldOnesStay) {
    // Spoilt before the first start, so there are no older notices to fall back on and the reload
    // button appears instead.
    sandbox.packages().spoil(hall::package::notice, "list.xml", Spoil::foreign_signature);
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(player.waits_for("loading_again.png"));
    EXPECT_FALSE(player.find("classic.png"));

    sandbox.packages().mend(hall::package::notice, "list.xml");
    player.tap("loading_again.png");
    ASSERT_TRUE(player.waits_for("4000/classic.png"));

    // The new version names another picture, so the old one still on display shows that nothing of
    // it was taken over.
    sandbox.packages().put(hall::package::notice, "4000.json", R"({"message": [{"name": "shop.png"}]})");
    sandbox.packages().set_version(hall::package::notice, 2);
    sandbox.packages().spoil(hall::package::notice, "4000.json", Spoil::tampered);
    ASSERT_TRUE(comes_back());
    // A refusal here gives no sign on screen to wait for, so the client gets some time in which it
    // could wrongly switch.
    player.waits(1);
    EXPECT_TRUE(player.sees("4000/classic.png"));
    EXPECT_EQ(store().get_local_game_version(hall::package::notice), 1);
}

TEST_F(SignedPackages, AHallPackageSignedWithAnotherKeyIsNotOfferedForInstalling) {
    ASSERT_TRUE(enters_lobby());
    // A well-formed signature from another key, so it is the key that fails and not the form.
    sandbox.faults().add("/page/update.sig", Fault::reply(200, sandbox::Signer::stranger().sign("any")));
    hall::UIUpdate::ShowUpdate();
    EXPECT_TRUE(player.waits_for("下载异常中断，错误代码(1006)"));
    EXPECT_FALSE(class_tools::file_exist(sandbox.data() + "download/lobby.apk"));

    // A signature is read no further than its size: the operator's own, with more after it, is no signature.
    sandbox.faults().clear();
    sandbox.faults().add("/page/update", Fault::reply(200, "a package"));
    // The signature is right for this very body; only the 1,048,576 spaces after it make it
    // invalid.
    const auto padded = sandbox.signer().sign("a package") + std::string(1 << 20, ' ');
    sandbox.faults().add("/page/update.sig", Fault::reply(200, padded));
    player.tap("重新尝试");
    // The same message is expected twice, so the first has to vanish before the second can count.
    ASSERT_TRUE(player.waits_until_gone("下载异常中断，错误代码(1006)"));
    EXPECT_TRUE(player.waits_for("下载异常中断，错误代码(1006)"));
    EXPECT_FALSE(class_tools::file_exist(sandbox.data() + "download/lobby.apk"));

    // Now the real package and its signature are served, and the retry must end with a file that
    // can be installed.
    sandbox.faults().clear();
    player.tap("重新尝试");
    ASSERT_TRUE(player.waits_for("下载已完成，建议立即安装"));
    player.tap("安装");
    ASSERT_TRUE(player.waits_until([&] { return !host.opened_urls.empty(); }));
    EXPECT_TRUE(class_tools::file_exist(host.opened_urls.back()));
}

}  // namespace
}  // namespace test
