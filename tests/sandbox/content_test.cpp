// The sandbox's archives and packages, as the client reads them.

#include <unistd.h>

#include <algorithm>

#include "core/protocol/game_lobby.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "core/update/game_download.h"
#include "core/update/game_update.h"
#include "engine/io/file_utils.h"
#include "sandbox/base/tools.h"
#include "support/sandbox_fixture.h"

namespace test {
namespace {

using namespace hall;
using sandbox::Spoil;

struct LogonScreen : Ref, class_logon_callback {
    void on_logon_result(int code, const std::string&) override { result = code; }
    std::optional<int> result;
};

class Content : public SandboxFixture {
protected:
    static int wait_for(const std::optional<int>& result) {
        for (; !result; usleep(200)) {
            get_share_game_lobby()->update();
            get_share_game_download()->update(0);
        }
        return *result;
    }

    void check_archives() {
        std::string address;
        int port = 0;
        store().get_lobby_address(address, port);
        LogonScreen screen;
        get_share_game_lobby()->init_game_lobby(address, port, &screen);
        get_share_game_lobby()->send_lobby_by_files();
        ASSERT_EQ(wait_for(screen.result), 12);
    }

    static int update(int package) {
        std::optional<int> failures;
        get_share_game_update()->download_game(package, [&](int code) { failures = code; });
        return wait_for(failures);
    }
};

TEST_F(Content, TheSampleConfigurationIsConsistent) {
    check_archives();
    const auto& config = sandbox.config();
    for (const auto& document : {config.common, config.hall, config.section, config.game_list}) {
        const auto text = sandbox::to_text(document);
        EXPECT_TRUE(sandbox::from_gbk(sandbox::to_gbk(text)) == text) << "a character is not in GBK";
    }
    EXPECT_EQ(store().rooms.size(), config.game_list["room"].size());
    EXPECT_EQ(store().rooms.at(0).room_name, "新手入门场");
    EXPECT_EQ(store().products.at(0).name, "6万金币");

    for (const auto& room : store().rooms) {
        SCOPED_TRACE(room.room_name);
        EXPECT_EQ(room.port, sandbox.ports(Service::room).at(room.id - 1));
        EXPECT_NE(store().get_game_name(room.game_id), "");
        const int top_up = class_tools::get_rule_value(room.rule, "topup", 0);
        EXPECT_FALSE(sandbox::find_in(config.section["products"], "price", top_up).isNull());
        if (!(room.room_kind & room_bit::playground)) continue;
        int most = 0, least = 0;
        std::string label;
        EXPECT_TRUE(class_tools::GetRuleInfo(room.rule, 0, most, least, label));
        EXPECT_EQ(least, room.min_gold);
        EXPECT_FALSE(config.package(room.game_id + 6000).isNull());
    }
}

TEST_F(Content, PackagesCanBeAddedSpoiltAndMended) {
    check_archives();
    auto& packages = sandbox.packages();
    const std::map<std::string, std::string> files{
        {"a", ""}, {"b/c/d.bin", {"x\0y", 3}}, {"e", std::string(3 << 20, 'e')}};
    for (const auto& [name, bytes] : files) packages.put(77, name, bytes);
    packages.set_version(77, 4);
    packages.spoil(77, "a", Spoil::missing);
    packages.spoil(77, "b/c/d.bin", Spoil::wrong_digest);
    packages.spoil(77, "e", Spoil::not_an_archive);
    packages.put(77, "../x", "x");
    EXPECT_EQ(update(77), 4);

    packages.remove(77, "../x");
    for (const auto& [name, bytes] : files) packages.put(77, name, bytes);
    EXPECT_EQ(update(77), 0);
    EXPECT_EQ(store().get_local_game_version(77), 4);
    for (const auto& [name, bytes] : files) EXPECT_TRUE(read_file(store().get_game_install_path(77) + name) == bytes);

    EXPECT_FALSE(packages.manifest(78));
    EXPECT_FALSE(packages.file(101, "../../config/hall.json"));
}

TEST_F(Content, AServedFolderIsAGameWithItsRoomAndItsChangesNeedANewVersion) {
    const TempFolder folder;
    write_file(folder / "sandbox.json", R"({"id": 202, "name": "骰子", "version": 2, "room": {"name": "骰子场"}})");
    write_file(folder / "main.lua", "function init() end");
    write_file(folder / "list.xml", "<list version=\"9\">hand-written</list>");
    testing::internal::CaptureStderr();
    EXPECT_EQ(sandbox.packages().serve(folder.path()), 202);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("list.xml is not served"), std::string::npos);

    check_archives();
    EXPECT_EQ(store().get_game_name(202), "骰子");
    struct_version_data newest;
    ASSERT_TRUE(store().get_newest_game_version(202, newest));
    EXPECT_EQ(newest.version, 2);
    const auto room = std::ranges::find(store().rooms, 202, &struct_room_data::game_id);
    ASSERT_NE(room, store().rooms.end());
    EXPECT_EQ(room->room_name, "骰子场");
    EXPECT_EQ(room->port, sandbox.ports(Service::room).at(store().rooms.size() - 1));
    EXPECT_EQ(update(202), 0);
    const auto installed = store().get_game_install_path(202);
    EXPECT_EQ(read_file(installed + "main.lua"), "function init() end");
    EXPECT_EQ(read_file(installed + "list.xml").find("hand-written"), std::string::npos);
    EXPECT_FALSE(engine::FileUtils::instance().exists(installed + "sandbox.json"));

    const auto warnings = [&](const std::function<void()>& change) {
        change();
        testing::internal::CaptureStderr();
        EXPECT_TRUE(sandbox.packages().manifest(202));
        return testing::internal::GetCapturedStderr();
    };
    EXPECT_NE(warnings([&] {
                  write_file(folder / "main.lua", "function init() print(1) end");
              }).find("package 202 changed, but its version is still 2"),
              std::string::npos);
    EXPECT_EQ(warnings([] {}), "");
    EXPECT_EQ(warnings([&] {
                  write_file(folder / "main.lua", "function init() print(2) end");
                  sandbox.packages().set_version(202, 3);
              }),
              "");
}

TEST_F(Content, AFolderWithoutItsDescriptionIsRefusedByName) {
    const TempFolder folder;
    EXPECT_THROW(sandbox.packages().serve(folder.path()), std::runtime_error);
    const struct {
        const char *description, *refusal;
    } cases[] = {
        {R"({"id": 203})", R"(needs a positive "id" and a "name")"},
        {R"({"id": -1, "name": "x"})", R"(needs a positive "id" and a "name")"},
        {R"({"id": 203, "name": "x", "version": "2"})", R"("version" is a positive whole number)"},
        {R"({"id": 203, "name": "x", "room": []})", R"("room" holds members of a room of the game list)"},
    };
    for (const auto& [description, refusal] : cases) {
        write_file(folder / "sandbox.json", description);
        try {
            sandbox.packages().serve(folder.path());
            ADD_FAILURE() << description << " was served";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), folder.path() + "sandbox.json: " + refusal);
        }
    }
    EXPECT_FALSE(sandbox.packages().manifest(203));
}

}  // namespace
}  // namespace test
