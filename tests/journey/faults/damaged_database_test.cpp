// The hall's database is damaged between two runs: what SQLite cannot read is set aside, the player is told once, and
// everything from then on is saved again.
#include "app/lifecycle.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "support/journey.h"

namespace test {
namespace {

using hall::class_tools;

constexpr auto replaced = "本地数据已损坏，已重新建立，请重新登录";
constexpr auto account_button = "scene_logon_new/btn_account.png";

class DamagedDatabase : public Journey {
protected:
    DamagedDatabase() { player.expects_error("database.db was damaged"); }

    std::string in_data_folder(const std::string& name) const { return sandbox.writable() + name; }
};

TEST_F(DamagedDatabase, IsKeptAsideAndANewOneSavesTheNextLogon) {
    ASSERT_TRUE(enters_lobby("ann"));
    const auto resources = in_data_folder("games/5000/list.xml");
    ASSERT_TRUE(class_tools::file_exist(resources));
    hall::lifecycle::stop();
    const std::string damage(20'000, '\x5a');
    write_file(in_data_folder("database.db"), damage);
    // The login address went with the old file: the entry service brings it, as it does to a new client.
    const auto login_address = TestSandbox::login_port_statement(sandbox.port(Service::login));
    sandbox.configure([&](Configuration& config) {
        config.entry_statements = {"insert into lobby values('', '')", login_address};
    });

    start();
    EXPECT_TRUE(player.waits_for(replaced));
    player.saves_screen("database_replaced");
    EXPECT_EQ(player.logged("database.db was damaged"), 1);
    EXPECT_EQ(read_file(in_data_folder("database.db.damaged")), damage);
    EXPECT_TRUE(class_tools::file_exist(resources)) << "the installed packages are as they were";
    ASSERT_TRUE(player.waits_until([&] { return player.find("立即重连") || player.find(account_button); }));
    if (player.find("立即重连")) player.tap("立即重连");
    ASSERT_TRUE(enters_lobby("ann"));

    // The account that this logon saved logs on by itself, and nothing more is said.
    hall::lifecycle::stop();
    start();
    ASSERT_TRUE(reaches_lobby());
    EXPECT_EQ(store().user_data.user_id, ann_id);
    EXPECT_FALSE(player.sees(replaced));
    EXPECT_EQ(player.logged("database.db was damaged"), 1);
}

}  // namespace
}  // namespace test
