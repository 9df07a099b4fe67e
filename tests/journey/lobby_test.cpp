// The lobby's header, menu, game panel, notices, room list and start hints.
#include <algorithm>

#include "core/protocol/game_push.h"
#include "core/tools/tools.h"
#include "engine/io/file_utils.h"
#include "journey/lobby_journey.h"
#include "journey/steps.h"
#include "ui/kit/layout.h"
#include "ui/kit/web_call.h"

namespace test {
namespace {

namespace module_bit = hall::module_bit;

class Lobby : public LobbyJourney {
protected:
    // Each thing has to lie wholly on the screen and overlap none of those before it, which tests
    // every pair once. A failed ASSERT leaves only this helper, and the calling test goes on.
    void expect_whole_and_apart(const std::vector<std::string>& things) {
        const engine::Rect screen{{}, engine::visible_size()};
        std::vector<engine::Rect> taken;
        for (const auto& thing : things) {
            ASSERT_TRUE(player.sees(thing));
            const auto bounds = player.find(thing)->getWorldBounds();
            // Two opposite corners inside the screen are enough, since the bounds are upright
            // rectangles.
            EXPECT_TRUE(screen.contains(bounds.origin()) && screen.contains({bounds.right(), bounds.top()})) << thing;
            for (const auto& other : taken) EXPECT_TRUE(bounds.intersection(other).empty()) << thing;
            taken.push_back(bounds);
        }
    }
};

TEST_F(Lobby, LeadsFromTheGamesToTheirRoomsAndOutOfTheAccount) {
    ASSERT_TRUE(enters_lobby());
    EXPECT_TRUE(player.waits_for("classic.png"));
    EXPECT_TRUE(player.sees("小安"));
    // The sample hall's games fit on one page, so there is no button to turn it. A seventh game
    // brings the button, as a later test shows.
    EXPECT_FALSE(player.find("scene_room_new/btn_next.png"));
    EXPECT_EQ(hall::get_share_game_push()->push_messages().front().text, "欢迎来到游戏大厅，祝您游戏愉快！");
    player.saves_screen("lobby");

    player.tap("logo_101.png");
    // The tap on the second logo must be lost, and must not disturb the list that the first tap
    // has opened.
    player.tap_at(place_of("logo_102.png"));  // the panel is fading out
    EXPECT_TRUE(player.waits_for("新手入门场"));
    player.saves_screen("room_list");
    EXPECT_TRUE(player.sees("1000-20万"));
    EXPECT_FALSE(player.find("logo_101.png"));
    EXPECT_LT(place_of("room_list_button5.png").x, place_of("room_list_button0.png").x);

    // The two return buttons differ: btn_return_2.png leads from the rooms to the games, and
    // btn_return_1.png asks about leaving the account.
    player.tap("btn_return_2.png");
    EXPECT_TRUE(player.waits_for("logo_101.png"));
    EXPECT_FALSE(player.find("新手入门场"));
    player.tap("btn_return_1.png");
    EXPECT_TRUE(player.waits_for("确认退出当前账号吗？"));
    player.tap("确定");
    EXPECT_TRUE(player.waits_for("scene_logon_new/btn_account.png"));
}

TEST_F(Lobby, FitsEveryFrame) {
    // A seventh group makes a second page, and with it the btn_next.png that is in the list
    // checked below.
    add_group(R"({"id": 107, "list": [101]})");
    sandbox.packages().put(107, "logo_new.png",
                           *engine::read_whole_file(build_path("resources/scene_room_new/logo_101.png")));
    ASSERT_TRUE(enters_lobby());
    // Frames of 3:2, 16:9 and 19.5:9. The account has been saved by the first log-on, so each
    // start reaches the lobby without input.
    for (const auto& [width, height] : {std::pair(960, 640), {1280, 720}, {2340, 1080}}) {
        SCOPED_TRACE(width);
        start(width, height);
        ASSERT_TRUE(reaches_lobby());
        ASSERT_TRUE(player.waits_for("classic.png"));
        expect_whole_and_apart({"btn_return_1.png", "img_name_bg.png", "btn_bank.png", "btn_day_task.png",
                                "btn_message.png", "classic.png", "logo_101.png", "logo_102.png", "logo_105.png",
                                "logo_106.png", "scene_room_new/btn_next.png", "btn_shop.png", "btn_activity.png",
                                "btn_more.png"});
        player.tap("btn_more.png");
        player.saves_screen("lobby_" + std::to_string(width));
        player.tap("logo_101.png");
        // The games need a moment to fade out before the rooms are measured and pictured.
        player.waits(1);
        expect_whole_and_apart({"room_list_btn2.png", "room_list_enter_game.png", "room_list_button0.png",
                                "room_list_button1.png", "room_list_button4.png", "room_list_button5.png"});
        player.saves_screen("room_list_" + std::to_string(width));
    }
}

TEST_F(Lobby, TheMenuFollowsTheModuleMask) {
    ASSERT_TRUE(enters_lobby());
    EXPECT_FALSE(player.find("btn_setting.png"));
    player.tap("btn_more.png");
    // The menu shuts by itself: it is still open after 4.5 seconds and has to be gone a second
    // later.
    player.waits(4.5);
    EXPECT_TRUE(player.sees("img_more_bg_3.png"));
    const float more = place_of("btn_more.png").x;
    // The entries stand 80 apart, with the settings in line with the button. Three entries put the
    // ranking 2 * 80 = 160 to the left; without the auction two are left, and it stands at 80.
    EXPECT_NEAR(place_of("btn_rank.png").x, more - 160, 0.1);
    EXPECT_NEAR(place_of("btn_setting.png").x, more, 0.1);
    player.waits(1);
    EXPECT_FALSE(player.find("btn_setting.png"));

    // Modules stay off once switched off, as each call clears further bits of the same mask. The
    // client has to start again to get the new mask.
    switch_off(module_bit::auction);
    ASSERT_TRUE(comes_back());
    player.tap("btn_more.png");
    player.waits(0.2);
    EXPECT_TRUE(player.sees("img_more_bg_2.png"));
    EXPECT_NEAR(place_of("btn_rank.png").x, more - 80, 0.1);
    player.tap_at({10, 120});
    // 0.3 seconds is far less than the menu's own time, so it was the tap beside it that closed
    // it.
    player.waits(0.3);
    EXPECT_FALSE(player.find("btn_rank.png"));

    switch_off(module_bit::ranking);
    ASSERT_TRUE(comes_back());
    EXPECT_FALSE(player.find("btn_more.png"));
    // With a single entry left no menu is needed, and the settings button takes the place of
    // btn_more.png.
    EXPECT_NEAR(place_of("btn_setting.png").x, more, 0.1);
    player.tap("scene_room_new/btn_customer.png");
    EXPECT_EQ(host.opened_urls, std::vector{store().get_feedback_address()});

    // Without the game list, the first group's rooms are all that there is.
    switch_off(~module_bit::bank);
    // switch_off() clears the bits that it is given, so ~bank leaves no module on but the bank.
    ASSERT_TRUE(comes_back());
    EXPECT_NEAR(place_of("btn_setting.png").x, engine::visible_size().width / 2, 0.1);
    EXPECT_EQ(place_of("btn_bank.png").x, 500);
    EXPECT_TRUE(player.waits_for("新手入门场"));
    for (const auto* gone : {"btn_shop.png", "btn_add.png", "img_ingot.png", "btn_message.png", "vip0.png",
                             "dh_shouchong.ExportJson", "room_list_button5.png", "logo_101.png"}) {
        EXPECT_FALSE(player.find(gone)) << gone;
    }
    // The rooms are the first panel here, with no games to go back to, so the return button asks
    // about the account at once.
    player.tap("btn_return_1.png");
    EXPECT_TRUE(player.waits_for("确认退出当前账号吗？"));
}

TEST_F(Lobby, WithoutAnyGroupThePanelIsEmpty) {
    switch_off(module_bit::game_list);
    // With the game list off the panel turns to the first group's rooms, and here there is no
    // first group. The rest of the lobby must come up all the same.
    sandbox.configure([](Configuration& config) { config.hall["game"].clear(); });
    ASSERT_TRUE(enters_lobby());
    EXPECT_TRUE(player.sees("btn_shop.png"));
    EXPECT_FALSE(player.find("room_list_bg.png"));
}

TEST_F(Lobby, TheHeaderFollowsTheStore) {
    ASSERT_TRUE(enters_lobby());
    // Below a million the gold is shown in full. From 1'000'000 on it is counted in units of
    // 10'000 and cut off, not rounded: 12'345'678 gives 1234. Negative amounts stay in full,
    // whatever their size.
    for (const auto& [gold, text] : {std::pair(999'999LL, "999999"),
                                     {1'000'000, "100万"},
                                     {12'345'678, "1234万"},
                                     {50'000'000'000, "5000000万"},
                                     {-12'345'678, "-12345678"}}) {
        store().set_self_gold(gold);
        EXPECT_TRUE(player.sees(text));
    }
    EXPECT_TRUE(player.sees("dh_shouchong.ExportJson"));
    store().user_data.pay_count = 1;
    store().set_status_time_by_id(hall::fund_id::vip_gold, 2'000'000'000);
    // The two values above are set without the server, and this call has the header take them in.
    store().update_user_data();
    EXPECT_FALSE(player.find("dh_shouchong.ExportJson"));
    EXPECT_TRUE(player.sees("scene_room_new/vip2.png"));
}

TEST_F(Lobby, ASeventhGameGetsASecondPageAndFetchesItsLogo) {
    // 999 has no rooms, so 102, 103 and 104 get the three tabs, and 101 comes too late in the list
    // for one.
    add_group(R"({"id": 107, "list": [999, 102, 103, 104, 101]})");
    sandbox.packages().put(107, "logo_new.png",
                           *engine::read_whole_file(build_path("resources/scene_room_new/logo_101.png")));
    ASSERT_TRUE(enters_lobby());
    // With two pages the button leads to the second, round to the first, and to the second again.
    // Half a second lets each turn come to rest.
    for (const auto* logo : {"107/logo_new.png", "logo_101.png", "107/logo_new.png"}) {
        player.tap("scene_room_new/btn_next.png");
        player.waits(0.5);
        EXPECT_TRUE(player.waits_for(logo));
    }

    // The first three games that have rooms get tabs, and the testers' site is not listed.
    player.tap("107/logo_new.png");
    EXPECT_TRUE(player.waits_for("闪电高级场"));
    EXPECT_FALSE(player.find("内部测试场"));
    EXPECT_FALSE(player.find("经典21点"));
    player.tap("休闲21点");
    EXPECT_TRUE(player.waits_for("休闲场"));
    EXPECT_FALSE(player.find("闪电高级场"));
    player.saves_screen("room_list_tabs");
}

// A logo that is no picture leaves a button of the hall's own that opens the group, and is fetched again.
TEST_F(Lobby, ALogoThatIsNoPictureIsStoodInForAndFetchedAgain) {
    add_group(R"({"id": 107, "list": [101]})");
    sandbox.packages().put(107, "logo_new.png", "no picture at all");
    ASSERT_TRUE(enters_lobby());
    player.tap("scene_room_new/btn_next.png");
    ASSERT_TRUE(player.waits_for("logo_stand_in.png"));
    player.waits(1);
    player.saves_screen("logo_stand_in");
    player.tap("logo_stand_in.png");
    EXPECT_TRUE(player.waits_for("新手入门场"));

    // The package now has a real picture. The spoilt file left from the first visit must not keep
    // it out after the restart.
    sandbox.packages().put(107, "logo_new.png",
                           *engine::read_whole_file(build_path("resources/scene_room_new/logo_102.png")));
    restart();
    ASSERT_TRUE(reaches_lobby());
    player.tap("scene_room_new/btn_next.png");
    EXPECT_TRUE(player.waits_for("107/logo_new.png"));
}

// A notice package that lists thousands of pictures makes a hundred pages, and the lobby goes on answering.
TEST_F(Lobby, ThousandsOfNoticePicturesMakeAHundredPages) {
    // One entry and 3'099 more make 3'100, far over the hundred pages that may be made of them.
    std::string list = R"({"name": "classic.png"})";
    for (int i = 1; i < 3'100; ++i) list += R"(, {"name": "classic.png"})";
    sandbox.packages().put(4000, "4000.json", R"({"message": [)" + list + "]}");
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(player.waits_for("4000/classic.png"));
    EXPECT_EQ(made_count("4000/classic.png"), 100u);
    // A tap that still opens the rooms shows that the long list has not blocked the lobby.
    player.tap("logo_101.png");
    EXPECT_TRUE(player.waits_for("新手入门场"));
}

// A notice picture spoilt on disk makes no page, and the package brings it back.
TEST_F(Lobby, ASpoiltNoticePictureMakesNoPageAndIsFetchedAgain) {
    sandbox.packages().put(4000, "4000.json", R"({"message": [{"name": "classic.png"}, {"name": "shop.png"}]})");
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(player.waits_for("4000/classic.png"));
    const auto shop = hall::class_global_data::get_game_install_path(store().notice_game) + "shop.png";
    // Without this check a wrong path would let write_file() spoil some other file, and the test
    // would pass without having tested anything.
    ASSERT_TRUE(hall::class_tools::file_exist(shop));
    write_file(shop, "no picture at all");

    restart();
    ASSERT_TRUE(reaches_lobby());
    ASSERT_TRUE(player.waits_for("4000/classic.png"));
    // A notice stands for ten seconds, so after eleven the second page is due, provided that the
    // picture has been fetched again.
    player.waits(11);
    EXPECT_TRUE(player.waits_for("4000/shop.png"));
    EXPECT_TRUE(hall::ui::is_picture(shop));
}

TEST_F(Lobby, TheNoticesTurnForthAndBackAndPostTheirCommands) {
    // Three of the six entries make pages: classic.png, activity.png and the last shop.png. A
    // picture that the package lacks, a name with a path in it and an entry whose module is off
    // make none. 1032 is 1024 + 8, and one of its modules being on is enough.
    sandbox.packages().put(4000, "4000.json", R"({"message": [
        {"name": "classic.png", "text": "copy:a", "param": "3"}, {"name": "missing.png"}, {"name": "../4000/shop.png"},
        {"name": "shop.png", "need_module": 8}, {"name": "activity.png", "need_module": 1032}, {"name": "shop.png"}]})");
    switch_off(module_bit::auction);
    ASSERT_TRUE(enters_lobby());
    player.tap("classic.png");
    // The param is joined to the command's text with a bar, so "copy:a" and "3" copy "a|3".
    EXPECT_EQ(host.clipboard, "a|3");
    // The pages turn back at the end and do not start over: classic, activity, shop, then activity
    // and classic again.
    for (const auto* picture : {"activity.png", "shop.png", "activity.png", "classic.png", "activity.png"}) {
        player.waits(10);
        EXPECT_TRUE(player.sees(std::string("4000/") + picture));
    }
}

TEST_F(Lobby, WhatFadesOutTakesNoTap) {
    sandbox.packages().put(4000, "4000.json", R"({"message": [{"name": "classic.png", "text": "copy:a"}]})");
    ASSERT_TRUE(enters_lobby());
    // The place is noted while the notice is still up, because afterwards the tap has to go where
    // it was and not to a node that can be found.
    const auto notice = place_of("classic.png");
    player.tap("logo_101.png");
    player.tap_at(notice);
    const auto site = place_of("新手入门场");
    // Had the fading notice taken the tap, its command would have put "a" on the clipboard.
    EXPECT_EQ(host.clipboard, "");

    player.tap("btn_return_2.png");
    player.tap_at(site);
    EXPECT_TRUE(player.waits_for("logo_101.png"));
    // The same the other way round: a room that took the tap would offer its download, and a
    // second is time enough for that to show.
    player.waits(1);
    EXPECT_FALSE(player.find("立即下载"));
    // The notice works again once it is back, so the empty clipboard above was no fault of the
    // command itself.
    player.tap("classic.png");
    EXPECT_EQ(host.clipboard, "a");
}

TEST_F(Lobby, WelcomeMessagesKeepTheBugleHistoryWithinItsBound) {
    auto& push = *hall::get_share_game_push();
    // The history is filled before the log-on, so the welcome message can only come in if an older
    // one goes: 21 before and 21 after.
    for (int count = 0; count < 21; ++count) push.keep_message(hall::struct_push_message::bugle, "older");
    ASSERT_TRUE(enters_lobby());
    // The welcome message is of type 0. The size says nothing until that message has arrived.
    ASSERT_TRUE(player.waits_until([&] { return push.push_messages().back().type == 0; }));
    EXPECT_EQ(push.push_messages().size(), 21u);
}

TEST_F(Lobby, NoticesThatFailToComeCanBeFetchedAgainAndAreKept) {
    // The fault serves a single request, so the tap on loading_again.png gets the package.
    sandbox.faults().add("/download/games/4000/", Fault::reply(404), 1);
    ASSERT_TRUE(enters_lobby());
    player.tap("loading_again.png");
    player.tap("classic.png");
    EXPECT_TRUE(player.waits_for("新手入门场"));

    // A higher version makes the client fetch again, and now each attempt fails. The notices it
    // already has must stay, without an offer to try again.
    sandbox.packages().set_version(4000, 2);
    sandbox.faults().add("/download/games/4000/", Fault::reply(404));
    ASSERT_TRUE(comes_back());
    EXPECT_TRUE(player.sees("classic.png"));
    EXPECT_FALSE(player.find("loading_again.png"));
}

TEST_F(Lobby, OnlyAnAccountThatIsItsOwnPasswordIsWarned) {
    constexpr auto warning = "账号和密码相同";
    ASSERT_TRUE(enters_lobby());
    EXPECT_FALSE(player.find(warning));
    // An empty account equals its empty password as well, but must bring no warning. "ann" for
    // both must.
    for (const std::string both : {"", "ann"}) {
        restart();
        // Waits for the scene alone, so that the saved pair can be changed before the lobby looks
        // at it.
        ASSERT_TRUE(reaches_scene(hall::scene_id::lobby));
        hall::class_tools::set_persistence_account(both, both);
        player.waits(1);
        EXPECT_EQ(player.find(warning) != nullptr, !both.empty());
        // The real password goes back in, or the next restart could not log on by itself.
        hall::class_tools::set_persistence_account("ann", sample_password);
    }
}

TEST_F(Lobby, RedDotsMarkNewActivitiesAndRewardsOfThisHall) {
    // Gives the hall a new task list and comes back to the lobby. Waiting for the web calls
    // matters for the case without a mark, which would otherwise pass before the list was there.
    const auto list_is = [this](const std::string& tasks) {
        const auto service = Target::url(hall::url_id::task_list);
        sandbox.faults().add(service, Fault::reply(200, R"({"rescode": 1, "resdata": [)" + tasks + "]}"));
        ASSERT_TRUE(comes_back());
        ASSERT_TRUE(web_calls_end());
    };
    ASSERT_TRUE(enters_lobby());
    EXPECT_TRUE(is_marked(player, "btn_activity.png"));
    store().set_config_value("reqtask", "1");

    // Status 2 belongs to 777 here, which is no game of this hall, and 101 has status 1, so
    // neither entry marks the button. The next list has status 2 for 102, which the hall does
    // have.
    list_is(R"({"status": 2, "complete_kindid": 777}, {"status": 1, "complete_kindid": 101})");
    EXPECT_FALSE(is_marked(player, "btn_task.png"));
    list_is(R"({"status": 4, "complete_kindid": 100}, {"status": 2, "complete_kindid": 102})");
    EXPECT_TRUE(is_marked(player, "btn_task.png"));
}

TEST_F(Lobby, TheBackKeyEndsTheProgramOnlyWhenConfirmed) {
    // With the channel's logon allowed the back key would go to the channel, as the next test
    // shows. The bit is cleared to get the hall's own question.
    sandbox.configure([](Configuration& config) { config.logon_mask &= ~hall::logon_bit::channel; });
    ASSERT_TRUE(enters_lobby());
    // "cancel" comes first, since after "ok" the program has ended and could not be asked again.
    for (const std::string answer : {"cancel", "ok"}) {
        player.presses_back();
        EXPECT_EQ(host.message_box, "点击确定后将退出游戏，是否要关闭？");
        host.answer_message_box(answer);
        player.waits(0.1);
        EXPECT_EQ(engine::Director::instance().hasEnded(), answer == "ok");
    }
}

TEST_F(Lobby, AChannelHasItsOwnExit) {
    ASSERT_TRUE(enters_lobby());
    player.presses_back();
    player.waits(0.1);
    EXPECT_EQ(host.calls("channel_logout").size(), 1u);
    EXPECT_EQ(host.message_box, "");
    // Asking the channel is not enough: the program may end only when the channel has answered.
    EXPECT_FALSE(engine::Director::instance().hasEnded());
    host.answer(hall::answer_kind::channel_logout, 0);
    EXPECT_TRUE(player.waits_until([] { return engine::Director::instance().hasEnded(); }));
}

TEST_F(Lobby, UnderReviewAFixedPictureStandsForTheNotices) {
    sandbox.configure([](Configuration& config) { config.checking_version = 1; });
    ASSERT_TRUE(enters_lobby());
    EXPECT_TRUE(player.sees("scene_room_new/notice.png"));
    EXPECT_FALSE(player.find("数据加载中..."));
    // The notices are not only hidden: their package has not been installed, so its version is
    // still 0.
    EXPECT_EQ(store().get_local_game_version(store().notice_game), 0);
}

TEST_F(Lobby, AReplyToAnEarlierSceneCanStillLeadToTheLogon) {
    ASSERT_TRUE(enters_lobby());
    sandbox.faults().add(Target::url(hall::url_id::task_list), Fault::reply(500));
    // The reference keeps the node alive past cleanup(), which leaves it in the state of a panel
    // whose scene is gone.
    const engine::RefPtr<engine::Node> panel = engine::Node::create();
    panel->cleanup();
    // With the automatic log-on left on, the logon scene could go straight back to the lobby, and
    // its buttons would not stay to be seen.
    store().set_auto_logon(false);
    // The reply is an error and the panel is no longer in use, yet the callback must run, as it
    // alone leads to the logon here.
    hall::WebCall(hall::url_id::task_list).send_raw(panel.get(), [] { store().return_to_logon(); });
    EXPECT_TRUE(player.waits_for("scene_logon_new/btn_account.png"));
}

TEST_F(Lobby, ALobbyKeptAliveHearsNoCommands) {
    ASSERT_TRUE(enters_lobby());
    // The reference keeps the first lobby from being destroyed when its scene is left, so two
    // lobbies exist when the command is posted.
    const engine::RefPtr<engine::Node> old_lobby = store().get_main_layer();
    store().return_to_logon();
    ASSERT_TRUE(reaches_lobby());
    hall::post_task_command("copy:once");
    // If the old lobby still listened, the one command would be carried out twice.
    EXPECT_EQ(host.calls("set_copy_string").size(), 1u);
}

}  // namespace
}  // namespace test
