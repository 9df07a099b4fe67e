// From the lobby up to a room's door: commands, downloads, gold limits and the room's answers.
#include <algorithm>
#include <random>

#include "account/events/ui_activity.h"
#include "account/tasks/ui_task_day.h"
#include "account/update/ui_game_update.h"
#include "game/room/game_room.h"
#include "game/room/room_protocol.h"
#include "journey/lobby_journey.h"
#include "lobby/entry/sites.h"
#include "shop/exchange/ui_exchange.h"
#include "shop/vip/ui_vip_shop.h"
#include "shop/window/ui_shop.h"
#include "ui/kit/stage.h"

namespace test {
namespace {

using hall::post_task_command;

constexpr auto no_fitting_room = "无法找到合适的房间，请稍后再试";
// The client puts the refusal's code in brackets after its text, here the 1 given to
// Fault::refuse.
constexpr auto turned_away = "房间维护中", told_turned_away = "房间维护中(1)";
const Target room_logon{hall::room_main::logon, hall::room_logon::request};

// Every room turns the player away, so that one lobby can try many.
class RoomEntry : public LobbyJourney {
protected:
    // Without a count the refusal stays in force. A fault added later with a count of 1 answers
    // first, and then this one is back.
    RoomEntry() { sandbox.faults().add(room_logon, Fault::refuse(1, turned_away)); }

    // Version 0 makes the installed games count as up to date, so no download question comes
    // between a command and its room. The web calls must end first, or a late answer could
    // overwrite the gold or beans that a test puts in the store. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void enters_with_games_installed(const std::string& account = "ann") {
        ASSERT_TRUE(enters_lobby(account));
        ASSERT_TRUE(web_calls_end());  // the reload of the player's money
        for (auto& [package, newest] : store().game_versions) newest.version = 0;
    }

    // The room that was asked, as game * 1000 + room.
    int knocked_at() {
        EXPECT_TRUE(player.waits_for(told_turned_away));
        // The refusal is closed before returning, so that the next entry does not find the old
        // one. Game 102 with room 201 then gives 102201.
        player.tap("我知道了");
        EXPECT_TRUE(player.waits_until_gone(told_turned_away));
        const auto room = hall::get_share_game_room()->get_room_data();
        return room.game_id * 1000 + room.room_id;
    }

    void answers(const std::string& question, const std::string& button) {
        EXPECT_TRUE(player.waits_for(question));
        player.tap(button);
    }
};

// The generator has its default seed, so the bytes are the same in every run. Random bytes hardly
// shrink when packed, which keeps the download near the given size.
std::string incompressible(std::size_t size) {
    std::string bytes(size, 0);
    std::ranges::generate(bytes, [random = std::mt19937()]() mutable { return static_cast<char>(random()); });
    return bytes;
}

// False both when there is no such popup and when it exists but is hidden.
template <class Popup>
bool is_open() {
    const auto* popup = hall::ui::find_instance<Popup>();
    return popup && popup->isVisible();
}

TEST_F(RoomEntry, AGameIsDownloadedWithAProgressBarAndThenEntered) {
    sandbox.packages().put(102, "first.bin", incompressible(1'500'000));
    sandbox.packages().put(102, "last.bin", incompressible(900'000));
    // Holding one file stops the download partway: the bar can pass 50 but not reach 100 until the
    // fault is cleared.
    sandbox.faults().add("/download/games/102/last.bin", Fault::hold());
    ASSERT_TRUE(enters_lobby());
    player.tap("logo_102.png");
    player.tap("闪电初级场");
    player.saves_screen("confirm");
    answers("您还没有下载该游戏，是否立即下载？", "立即下载");
    ASSERT_TRUE(player.waits_for_start("正在下载最新版本,总计3.0MB,已下载("));
    const auto* bar = dynamic_cast<engine::LoadingBar*>(player.find("update_progress.png"));
    ASSERT_TRUE(bar);
    EXPECT_TRUE(player.waits_until([&] { return bar->getPercent() >= 50; }));
    player.saves_screen("game_update");
    EXPECT_LT(bar->getPercent(), 100);

    // Closed, the download ends without a word.
    player.tap("popus_close.png");
    sandbox.faults().clear("/download/games/102/last.bin");
    player.waits(1);
    EXPECT_EQ(sandbox.faults().count(room_logon), 0);

    sandbox.faults().add("/download/games/102/list.xml", Fault::reply(404), 1);
    player.tap("闪电初级场");
    player.tap("立即下载");
    EXPECT_TRUE(player.waits_for("游戏更新时发生错误，错误代码(22)"));
    player.tap("闪电初级场");
    player.tap("立即下载");
    EXPECT_EQ(knocked_at(), 102101);

    sandbox.packages().set_version(102, 2);
    ASSERT_TRUE(comes_back());
    player.tap("logo_102.png");
    player.tap("room_list_enter_game.png");
    answers("闪电21点有新版本了，是否立即升级？", "立即升级");
    EXPECT_EQ(knocked_at(), 102201);
}

TEST_F(RoomEntry, TheProgressOfALargeDownloadOnlyRises) {
    // The prefix holds all of the game's files, so no real progress mixes with the reports made by
    // hand below.
    sandbox.faults().add("/download/games/104/", Fault::hold());
    ASSERT_TRUE(enters_lobby());
    player.tap("logo_104.png");  // it has one site, so there is no room list
    player.tap("立即下载");
    ASSERT_TRUE(player.waits_for("正在获取更新内容..."));
    constexpr int mb = 1024 * 1024;
    // A total of 0 must give 0% and not a division by zero. 60 of 80 MB is 75%, and 60 MB times
    // 100 no longer fits 32 bits. The last report, 40 of 80, would be 50% but must leave 75%
    // standing.
    for (const auto& [done, total, text] : {std::tuple(0, 0, "总计0.0KB,已下载(0%)"),
                                            {51'200, 512'000, "总计500.0KB,已下载(10%)"},
                                            {60 * mb, 80 * mb, "总计80.0MB,已下载(75%)"},
                                            {40 * mb, 80 * mb, "总计80.0MB,已下载(75%)"}}) {
        hall::ui::find_instance<hall::UIGameUpdate>()->on_game_update_progress(done, total);
        EXPECT_TRUE(player.sees(text));
    }
}

TEST_F(RoomEntry, AnEntryIsRepeatedAsWhatItWasAfterEachDownload) {
    ASSERT_TRUE(enters_lobby());
    // The number is the game times 10,000 plus the kind of room: 1011024 is game 101, kind 1024.
    // After the download it must still lead to that kind's room, 101601.
    post_task_command("enter_redpacket:1011024");
    player.tap("立即下载");
    EXPECT_EQ(knocked_at(), 101601);

    // Two questions follow one command, first for the game and then for the table hall, and the
    // site 100 must survive both.
    post_task_command("enter:103100");
    answers("您还没有下载该游戏，是否立即下载？", "立即下载");
    answers("需要下载选桌大厅的资源，是否立即升级？", "立即升级");
    EXPECT_EQ(knocked_at(), 103101);

    store().game_versions[102].script = false;
    post_task_command("enter:102");
    answers("需要更新才能进入该游戏，是否立即更新？", "立即更新");
    EXPECT_TRUE(player.waits_until([&] { return host.opened_urls == std::vector{store().get_update_address()}; }));
}

TEST_F(RoomEntry, CommandsChooseTheirRoom) {
    enters_with_games_installed();
    // Three digits name a game, six a game and a site; 101150 falls into site 100 and enters
    // 101101. quick_game is "1" when "enter" names only the game and "0" when it names a site, and
    // the last row shows that it goes back to "1".
    for (const auto& [command, room, quick] : {std::tuple("enter:101", 101301, "1"),
                                               {"enter_private_room:101501|123456", 101501, "1"},
                                               {"enter:101200", 101201, "0"},
                                               {"enter:101150", 101101, "0"},
                                               {"enter:102", 102201, "1"}}) {
        post_task_command(command);
        EXPECT_EQ(knocked_at(), room) << command;
        EXPECT_EQ(store().get_config_value("quick_game"), quick) << command;
    }

    store().user_data.beans = 499;
    store().game_versions.erase(105);
    // 499 beans are too few for kind 2048, and game 105 has just lost its version. Kind 7 has no
    // room, game 777 is unknown, and 101101 exists but is no private room.
    for (const auto& [command, hint] : {std::pair("enter:102300", no_fitting_room),
                                        {"enter_redpacket:1012048", "金豆不足！"},
                                        {"enter_redpacket:1010007", no_fitting_room},
                                        {"enter_redpacket:7771024", "无法找到合适的游戏，请稍后再试"},
                                        {"enter_private_room:101101|123456", "没有找到对应的房间"},
                                        {"enter:105", "当前游戏网络版本没有配置！！"},
                                        {"friend:000000", "房间不存在，请核对房间号"}}) {
        post_task_command(command);
        EXPECT_TRUE(player.waits_for(hint)) << command;
    }

    // A room list admits only its own games.
    post_task_command("show:102000");
    post_task_command("enter:101");
    EXPECT_TRUE(player.waits_for(no_fitting_room));
}

// A game that has no tab in the group shows the group's first game, and its sites enter that game's rooms.
TEST_F(RoomEntry, AGameWithoutATabInItsGroupShowsTheGroupsFirstGame) {
    enters_with_games_installed();
    post_task_command("show:102000");
    ASSERT_TRUE(player.waits_for("闪电21点"));
    // 101777 is group 101 with game 777, which has no tab there.
    post_task_command("show:101777");
    EXPECT_TRUE(player.waits_for("room_list_button4.png"));
    player.waits(1);
    player.tap("room_list_button0.png");
    EXPECT_EQ(knocked_at(), 101101);
}

TEST_F(RoomEntry, OnlyWellFormedCommandsDoAnything) {
    enters_with_games_installed();
    store().lobby_base_info.area_id = 1;
    host.forget_calls();
    for (const auto* command :
         {"enter", "enter:", "Enter:101", "enter:0", "enter:1001", "enter:101401", "enter:777",
          "enter_private_room:101501", "enter_private_room:101501|", "show:777000", "show:1001000",
          "openurl:file:///etc", "open:http", "open:9", "sendsms:10086", "sendsms:10086|", "copy:"}) {
        post_task_command(command);
    }
    // A command that does nothing gives no sign to wait for, so a second is left for late effects.
    player.waits(1);
    EXPECT_TRUE(player.sees("logo_101.png"));
    EXPECT_FALSE(player.find("img_gui.png") || player.find("hint_image.png"));
    EXPECT_TRUE(host.opened_urls.empty() && host.calls("send_sms").empty() && host.calls("set_copy_string").empty());

    // {USERID} becomes the account's id in all three, and what follows the bar after an address is
    // dropped. The third arrives as a notification instead of a posted command.
    post_task_command("sendsms:10086|u{USERID}");
    post_task_command("open:http://a/{USERID}|x");
    engine::NotificationCenter::instance().post(hall::notification::do_guide, "openurl:http://b/{USERID}");
    EXPECT_EQ(host.last_call("send_sms"), (TestHost::Arguments{"10086", "u100002"}));
    EXPECT_EQ(host.opened_urls, (TestHost::Arguments{"http://a/100002", "http://b/100002"}));
}

TEST_F(RoomEntry, AFeatureOpensOnlyWithItsModule) {
    namespace module_bit = hall::module_bit;
    switch_off(module_bit::shop | module_bit::activity | module_bit::task | module_bit::exchange | module_bit::vip);
    ASSERT_TRUE(enters_lobby());
    for (const auto* command : {"open:1", "open:2", "open:3", "open:4", "open:5", "open:6", "open:8", "open:12"}) {
        post_task_command(command);
    }
    player.waits(1);
    EXPECT_FALSE(is_open<hall::UIShop>() || is_open<hall::UIActivity>() || is_open<hall::UITaskDay>() ||
                 is_open<hall::UIExchange>() || is_open<hall::UIVipShop>());

    // With the module on, open:5 must work, which shows that the module and not the command kept
    // the page shut. The player has to come back for the new mask to count.
    sandbox.configure([](Configuration& config) { config.module_mask |= module_bit::task; });
    ASSERT_TRUE(comes_back());
    post_task_command("open:5");
    EXPECT_TRUE(player.waits_until([] { return is_open<hall::UITaskDay>(); }));
}

TEST_F(RoomEntry, TheTestersRoomsAreOnlyForTesters) {
    enters_with_games_installed("tester");
    post_task_command("enter:102");
    EXPECT_EQ(knocked_at(), 102301);

    // Nor does chance lead anybody else into one that shares a site with an open room.
    store().user_data.user_right &= ~hall::right_bit::tester;
    hall::struct_room_data closed;
    ASSERT_TRUE(store().get_room_data(closed, 102, 301));
    // Adds 98 copies, rooms 202 to 299, beside the open 201. A random choice that did not leave
    // them out would almost surely hit one.
    for (closed.room_id = 202; closed.room_id < 300; ++closed.room_id) store().rooms.push_back(closed);
    post_task_command("enter:102");
    EXPECT_EQ(knocked_at(), 102201);
}

TEST_F(RoomEntry, GoldDecidesBetweenRoomBankAndTopUp) {
    using enum hall::site_limit;
    enters_with_games_installed();
    constexpr int both = hall::limit_bit::min_gold | hall::limit_bit::max_gold;
    // The bank helps only towards a minimum: 500 + 499 falls one short of 1000, and 500 + 500
    // covers it. Exactly 9000 is still allowed. 2^32 + 1000 would look like 1000 if cut to 32 bits
    // and be let in. Without limit bits 9001 enters, but a player with no gold in hand is refused
    // even so.
    for (const auto& [gold, bank, limits, expected] : {std::tuple(0LL, 5000, 0, no_gold),
                                                       {0, 999, both, no_gold},
                                                       {0, 1000, both, bank_can_cover},
                                                       {500, 499, both, too_little},
                                                       {500, 500, both, bank_can_cover},
                                                       {1000, 0, both, may_enter},
                                                       {9000, 0, both, may_enter},
                                                       {(1LL << 32) + 1000, 0, both, too_much},
                                                       {9001, 0, 0, may_enter}}) {
        store().user_data.gold = gold;
        store().user_data.bank_gold = bank;
        EXPECT_EQ(hall::enter_site_test({.limit_mask = limits, .min_gold = 1000, .max_gold = 9000}), expected) << gold;
    }

    store().set_self_gold(600'000);
    post_task_command("enter:101100");
    answers("您的金币已经超出本房间上限了，快前往高分房间赢取更多金币吧！", "去高级场");
    EXPECT_EQ(knocked_at(), 101401);

    // With this higher room gone, the player is told to bank the gold instead of being sent on.
    std::erase_if(store().rooms, [](const auto& room) { return room.game_id == 105 && room.room_id == 301; });
    post_task_command("enter:105");
    answers("您的金币已经超出本房间上限了，请将部分金币存入保险柜。", "取消");
    EXPECT_TRUE(player.waits_until_gone("取消"));

    // The offer is that of the room just tested, not of the one entered before.
    post_task_command("enter:106");
    EXPECT_TRUE(player.waits_for("154万金币"));
}

TEST_F(RoomEntry, TheLobbyReopensAtTheListThatTheRoomWasChosenFrom) {
    enters_with_games_installed();
    // Game 104 has one site and no room list, so the player comes back to the games; 102 comes
    // back to its list.
    for (const auto& [command, shown] : {std::pair("enter:104", "logo_104.png"), {"enter:102", "闪电高级场"}}) {
        post_task_command(command);
        knocked_at();
        hall::get_share_game_room()->close_room();
        ASSERT_TRUE(reaches_lobby());
        EXPECT_TRUE(player.waits_for(shown));
    }
    player.tap("btn_return_2.png");
    EXPECT_TRUE(player.waits_for("logo_104.png"));
}

TEST_F(RoomEntry, AnAccountThatIsStillPlayingGoesBackToItsRoom) {
    enters_with_games_installed();
    // The code names the room to return to, 100 above its number: 102'301 is room 102201. It
    // answers once, and then the named room turns the player away as usual.
    sandbox.faults().add(room_logon, Fault::refuse(102'301, ""), 1);
    post_task_command("enter:104");
    EXPECT_EQ(knocked_at(), 102201);

    // Held, or the answer could close the popup before it has ever been on screen.
    sandbox.faults().add(room_logon, Fault::refuse(777'301, "").held(), 1);
    const int knocks = sandbox.faults().count(room_logon);
    post_task_command("enter:104");
    EXPECT_TRUE(player.waits_for("正在进入房间..."));
    // The request must have arrived before the fault is cleared, or there would be no held answer
    // to let go. Game 777 is unknown, so the player gets a hint and not another room.
    ASSERT_TRUE(player.waits_until([&] { return sandbox.faults().count(room_logon) > knocks; }));
    sandbox.faults().clear(room_logon);
    EXPECT_TRUE(player.waits_for("您的帐号正在其他房间游戏，请稍后再试..."));
    EXPECT_FALSE(player.find("正在进入房间..."));
}

// Every room says that the account is still in room 102201, itself included.
TEST_F(RoomEntry, ARoomThatAlwaysNamesAnotherIsFollowedAFewTimesOnly) {
    enters_with_games_installed();
    sandbox.faults().add(room_logon, Fault::refuse(102'301, ""));
    // The second round shows that the count of tries starts afresh with each entry.
    for (int entry = 0; entry < 2; ++entry) {
        const int knocks = sandbox.faults().count(room_logon);
        post_task_command("enter:104");
        EXPECT_TRUE(player.waits_for("您的帐号正在其他房间游戏，请稍后再试..."));
        player.waits(1);
        EXPECT_EQ(sandbox.faults().count(room_logon), knocks + 4) << "the entry and three times the room it names";
        EXPECT_FALSE(player.find("正在进入房间..."));
        player.waits_until_gone("您的帐号正在其他房间游戏，请稍后再试...");
    }
}

// The room's address came from outside: a port of 0 connects nowhere, and the entry must not wait for it.
TEST_F(RoomEntry, ARoomWithoutAPortOrThatNeverAnswersTurnsThePlayerAway) {
    enters_with_games_installed();
    const auto rooms = store().rooms;
    for (auto& room : store().rooms) room.port = 0;
    post_task_command("enter:104");
    EXPECT_TRUE(player.waits_for("连接游戏服务失败...(1)"));
    EXPECT_FALSE(player.find("正在进入房间..."));

    store().rooms = rooms;
    // The logon arrives but gets no answer, so the entry has to give up by itself, with code 7
    // where the missing port gave 1.
    sandbox.faults().add(room_logon, Fault::hold());
    post_task_command("enter:104");
    EXPECT_TRUE(player.waits_for("正在进入房间..."));
    EXPECT_TRUE(player.waits_for("连接游戏服务失败...(7)"));
    EXPECT_FALSE(player.find("正在进入房间..."));
    sandbox.faults().clear(room_logon);
}

}  // namespace
}  // namespace test
