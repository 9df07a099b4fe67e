// Servers that send far more than any real one does: each costs a log line and a message, and the hall goes on.

#include <filesystem>

#include "core/net/packet_writer.h"
#include "core/protocol/archive_receiver.h"
#include "core/protocol/login_commands.h"
#include "core/tools/tools.h"
#include "engine/base/text.h"
#include "game/room/room_protocol.h"
#include "journey/lobby_journey.h"
#include "support/small_disk.h"
#include "support/zip.h"

namespace test {
namespace {

using hall::packet_writer;
using sandbox::Packet;

constexpr int game = 102;  // its rooms need no playground package
constexpr auto turned_away = "房间维护中", told_turned_away = "房间维护中(1)";
const Target room_logon{hall::room_main::logon, hall::room_logon::request};
const Target archive_check{hall::login_command::main, hall::login_command::ask::archives};
constexpr auto archive_failed = "配置文件获取失败，请重新尝试";

using test::SmallDisk;

// The archive as the login server sends it, in chunks of the largest packet.
std::vector<Packet> archive_packets(std::uint32_t id, const std::string& bytes) {
    constexpr std::size_t chunk = 2000;
    std::vector<Packet> packets{{9000, 9102, packet_writer().u32(id).data()}};
    for (std::size_t at = 0; at < bytes.size(); at += chunk) {
        const auto part = bytes.substr(at, chunk);
        packets.push_back({9000, 9101, packet_writer().u32(id).u32(part.size()).bytes(part).data()});
    }
    packets.push_back({9000, 9103, packet_writer().u32(id).data()});
    return packets;
}

class Oversized : public LobbyJourney {
protected:
    // The hall still reads and answers its connections.
    testing::AssertionResult answers_heartbeats(Service service) {
        const Target heartbeat{0, 1};
        const int before = sandbox.faults().count(heartbeat);
        sandbox.server(service).send_heartbeat();
        return player.waits_until([&] { return sandbox.faults().count(heartbeat) > before; });
    }

    std::string installed(const std::string& name) { return store().get_game_install_path(game) + name; }

    // Every room turns the player away, so that each tap on a room ends at its door.
    void installs_the_game() {
        sandbox.faults().add(room_logon, Fault::refuse(1, turned_away));
        ASSERT_TRUE(enters_lobby());
        player.tap("logo_102.png");
        player.tap("闪电初级场");
        ASSERT_TRUE(player.waits_for("您还没有下载该游戏，是否立即下载？"));
        player.tap("立即下载");
        ASSERT_TRUE(player.waits_for(told_turned_away));
        player.tap("我知道了");
        ASSERT_EQ(store().get_local_game_version(game), 1);
    }

    void enters_room(const std::string& question, const std::string& answer) {
        player.tap("logo_102.png");
        player.tap("room_list_enter_game.png");
        ASSERT_TRUE(player.waits_for(question));
        player.tap(answer);
    }

    void updates_and_fails(const std::string& message) {
        sandbox.packages().set_version(game, 2);
        ASSERT_TRUE(comes_back());
        enters_room("闪电21点有新版本了，是否立即升级？", "立即升级");
        EXPECT_TRUE(player.waits_for(message));
    }
};

TEST_F(Oversized, AnEndlessWebReplyFailsAsAServiceThatDoesNotAnswer) {
    ASSERT_TRUE(enters_lobby());
    player.tap("scene_room_new/btn_exchange.png");
    ASSERT_TRUE(player.waits_for("50奖券"));
    ASSERT_TRUE(web_calls_end());
    const auto tickets = store().get_prop_count_by_id(hall::fund_id::award_ticket);
    sandbox.faults().add(Target::url(hall::url_id::exchange), Fault::endless());
    player.tap("50奖券");
    player.tap("btn_type_2.png");
    EXPECT_TRUE(player.waits_for("兑换失败,请稍后再试"));
    EXPECT_EQ(player.logged("broken off"), 1);
    EXPECT_EQ(store().get_prop_count_by_id(hall::fund_id::award_ticket), tickets);
    EXPECT_TRUE(answers_heartbeats(Service::push));

    sandbox.faults().clear();
    player.tap("50奖券");
    player.tap("btn_type_2.png");
    EXPECT_TRUE(
        player.waits_until([&] { return store().get_prop_count_by_id(hall::fund_id::award_ticket) < tickets; }));
}

// One JSON array of zeros: some kilobytes zipped, and millions of values once read.
TEST_F(Oversized, AConfigurationArchiveBombFailsTheCheckAndIsAskedForAgain) {
    std::string zeros = "[0";
    for (int i = 0; i < 2'000'000; ++i) zeros += ",0";
    const auto bomb = zip_of("gamelist.json", R"({"route":)" + zeros + "]}");
    ASSERT_LT(bomb.size(), 20'000u);
    auto packets = archive_packets(2, bomb);
    packets.push_back({9000, 9104});
    sandbox.faults().add(archive_check, Fault::reply(packets), 1);
    start();
    EXPECT_TRUE(player.waits_for(archive_failed));
    player.saves_screen("archive_bomb");
    EXPECT_EQ(player.logged("超出限制"), 1);
    EXPECT_FALSE(std::filesystem::exists(hall::archive_receiver::path_of(2)));

    // The next check asks for it anew, and a good one brings the games back.
    player.tap("重新输入");
    ASSERT_TRUE(player.waits_until([&] { return sandbox.faults().count(archive_check) == 2; }));
    EXPECT_EQ(sandbox.faults().received(archive_check)[1].packet.payload.substr(122, 4), "null");
    EXPECT_TRUE(enters_lobby());
    EXPECT_TRUE(player.waits_for("logo_101.png"));
}

// A few megabytes that unpack to two gigabytes, with a manifest that agrees.
TEST_F(Oversized, APackageFileThatUnpacksPastItsBoundIsRefusedBeforeItIsWritten) {
    installs_the_game();
    const auto old_main = read_file(installed("main.lua"));
    const auto bomb = zip_of_zeros("main.lua", std::uint64_t{2} << 30);
    // Signed as the operator would: only the size can stop it.
    const auto listed = engine::format(
        R"(<list package="102" version="2"><file name="main.lua.zip" src_md5="%s" src_sha256="%s" size="%zu"/></list>)",
        hall::class_tools::md5("").c_str(), std::string(64, '0').c_str(), bomb.size());
    const std::string folder = "/download/games/102/";
    sandbox.faults().add(folder + "list.xml", Fault::reply(200, listed));
    sandbox.faults().add(folder + "list.xml.sig", Fault::reply(200, sandbox.signer().sign(listed)));
    sandbox.faults().add(folder + "main.lua.zip", Fault::reply(200, bomb));
    updates_and_fails("游戏更新时发生错误，错误代码(1)");
    EXPECT_EQ(player.logged("file compress refused"), 1);
    EXPECT_EQ(read_file(installed("main.lua")), old_main);
    EXPECT_EQ(store().get_local_game_version(game), 1);
    EXPECT_TRUE(answers_heartbeats(Service::push));
}

TEST_F(Oversized, AnEndlessPackageDownloadIsBrokenOffAndTheOldFilesStay) {
    installs_the_game();
    const auto old_main = read_file(installed("main.lua"));
    sandbox.packages().put(game, "main.lua", "print('second')");
    sandbox.faults().add("/download/games/102/main.lua.zip", Fault::endless());
    updates_and_fails("游戏更新时发生错误，错误代码(1)");
    EXPECT_EQ(player.logged("download from 127.0.0.1 broken off"), 1);
    EXPECT_EQ(read_file(installed("main.lua")), old_main);
    EXPECT_EQ(store().get_local_game_version(game), 1);
}

// The disk fills while a large file of the package is unpacked.
TEST_F(Oversized, AFullDiskDuringAnUpdateKeepsTheOldFilesAndSaysSo) {
    sandbox.packages().put(game, "music.bin", "old music");
    installs_the_game();
    constexpr std::size_t music_size = 64 << 20;
    sandbox.packages().put(game, "music.bin", std::string(music_size, '\0'));
    // Packed tighter than the sandbox packs it, so that only unpacking meets the full disk.
    sandbox.faults().add("/download/games/102/music.bin.zip", Fault::reply(200, zip_of_zeros("music.bin", music_size)));
    {
        const SmallDisk disk(16 << 20);
        updates_and_fails("游戏更新时发生错误，错误代码(1)");
    }
    EXPECT_EQ(player.logged("can not write file"), 1);
    EXPECT_EQ(read_file(installed("music.bin")), "old music");
    EXPECT_EQ(store().get_local_game_version(game), 1);

    // With room on the disk, the next update fetches the rest.
    player.tap("room_list_enter_game.png");
    player.tap("立即升级");
    EXPECT_TRUE(player.waits_for(told_turned_away));
    EXPECT_EQ(store().get_local_game_version(game), 2);
    EXPECT_EQ(std::filesystem::file_size(installed("music.bin")), music_size);
}

}  // namespace
}  // namespace test
