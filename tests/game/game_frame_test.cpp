/*
 * Plays a room game from both sides: a test installs a Lua package, seats the player, sends
 * packets as the room server and compares the script's notes, the packets sent back and the
 * screen. take_seat enters the room and takes the options packet the client sends first;
 * start_game also throws away the notes made on entering. Room settings, the package and module
 * switches that matter on entry have to be in place before that. Reading the notes empties them,
 * so a check covers what happened since the last one.
 */
#include "game/frame/game_frame.h"
#include "core/tools/json.h"
#include "engine/base/notification_center.h"
#include "engine/script/script_engine.h"
#include "game/chat/ui_game_chat.h"
#include "game/frame/game_scene.h"
#include "game/player_card/ui_game_user_info.h"
#include "game/room/room_protocol.h"
#include "game/script/script_functions.h"
#include "room_fixture.h"
#include "shop/vip/ui_vip_shop.h"
#include "shop/window/ui_shop.h"
#include "social/friends/ui_friend_system.h"
#include "support/script_checks.h"
#include "ui/kit/stage.h"

namespace test {
namespace {

// Takes a note of every callback.
constexpr char noting_game[] = R"(
    local notes = {}
    function take_notes() local all = table.concat(notes, "; ")  notes = {}  return all end
    for name in ([[game_message game_scene_message game_user_enter game_user_left game_user_status game_user_data
                   game_user_score game_user_chat system_message click_back click_menu enter_background
                   enter_foreground]]):gmatch("%S+") do
        _G["on_" .. name] = function(...)
            local words = {(name:gsub("^game_", ""))}
            for _, value in ipairs{...} do words[#words + 1] = tostring(value) end
            notes[#notes + 1] = table.concat(words, " ")
        end
    end
    function init(layout) host = layout end
    function destroy() set_config_value("destroyed", get_config_value("destroyed", "") .. "x") end
)";

class GameFrame : public RoomFixture {
protected:
    // The real game scene and the noting package are set up before a test enters the room. A test
    // with its own package overwrites main.lua through install.
    GameFrame() {
        room().scenes.game = class_game_scene::create;
        install(noting_game);
    }

    static std::string main_lua() { return class_global_data::get_game_install_path(game_id) + "main.lua"; }
    static void install(const std::string& source) { write_file(main_lua(), source); }
    // take_notes joins the notes with "; " and starts a new list, so calling this just to drop old
    // notes is fine.
    static std::string heard() { return lua_values("take_notes()"); }
    static json_value json(const std::string& expression) { return json_value::parse(lua_values(expression)); }
    static class_game_frame& frame() { return *store().get_game_frame(); }

    void take_seat(RoomUser own = {me, 0, 1, 2}) {
        // The player gets chair 1 of table 0 and user 8 chair 2. User 9 sits at table 1, so the
        // scripts must hear nothing of him.
        enter({std::move(own), {.id = 8, .table = 0, .chair = 2, .status = 3, .name = "小红"}, {9, 1, 0, 2}});
        EXPECT_EQ(expect_sent(room_main::frame, room_frame::options), std::string(1, '\0'));
    }
    void start_game() {
        take_seat();
        heard();
    }
    void waits_for_scene(int id) {
        EXPECT_TRUE(peer.pump_until([&] { return store().get_curr_scene() == id; }));
    }
    static std::string chat(int sender, const std::string& text) {
        // The length field counts the text passed in. Appending bytes to the finished packet
        // therefore makes one that is longer than it declares.
        return packet_writer().u16(text.size()).zeros(6).i32(sender).zeros(4).bytes(text).data();
    }
};

TEST_F(GameFrame, TheScriptsHearOfTheTableAndItsEvents) {
    // Five billion does not fit into 32 bits, so a narrowed gold value would show.
    take_seat({me, 0, 1, 2, 5'000'000'000});
    EXPECT_EQ(heard(), "user_enter 7 1 false; user_enter 8 2 false");
    EXPECT_EQ(store().user_data.gold, 5'000'000'000);

    const auto table_state = [](int table, int status) {
        return packet_writer().u16(table).u8(status).zeros(5).data();
    };
    // The rows run in order and build on one another. The first sets game status 9 and allows
    // looking on, and the scene messages repeat that 9. User 10 comes with status 4 and is
    // reported as looking on; user 11 asks for chair 4 of a table with chairs 0 to 3 and is
    // ignored. A score with changed gold adds user_score to user_data. Packets about user 9 or
    // table 1, and those whose declared length does not match, leave no note.
    const std::pair<packet, std::string> events[] = {
        {{101, 100, "\x09\x01"}, ""},
        {{101, 101, "cards"}, "scene_message 9 false cards"},
        {{2, 100, RoomUser{10, 0, 3, 4}.enter_message()}, "user_enter 10 3 true"},
        {{2, 100, RoomUser{11, 0, 4, 2}.enter_message()}, ""},
        {{2, 101, RoomUser{8, 0, 2, 6}.status_message()}, "user_status 8 2 false"},
        {{2, 102, RoomUser{8}.score_message()}, "user_data 8 2 false"},
        {{2, 102, RoomUser{.id = 8, .gold = 1}.score_message()}, "user_data 8 2 false; user_score 8 2 false"},
        {{2, 102, RoomUser{.id = 9, .gold = 1}.score_message()}, ""},
        {{2, 203, packet_writer().i32(8).u32(0x102).data()}, ""},
        {{2, 203, packet_writer().i32(8).u32(4).data()}, "user_data 8 2 false"},
        {{4, 101, table_state(1, 1)}, ""},
        {{4, 101, table_state(0, 1)}, "user_status 7 1 false; user_status 8 2 false; user_status 10 3 false"},
        {{101, 200, chat(8, "no terminator")}, "user_chat 8 2 no terminator"},
        {{101, 200, chat(8, "too") + " long"}, ""},
        {{101, 200, chat(9, "stranger")}, ""},
        {{101, 300, packet_writer().u16(3).u16(3).text("hi", 3).data()}, "system_message 3 hi"},
        {{101, 300, packet_writer().u16(3).u16(9).text("hi", 3).data()}, ""},
        {{2, 101, RoomUser{me, 0, 1, 4}.status_message()}, "user_status 7 1 true"},
        {{101, 101}, "scene_message 9 true "},
        {{2, 101, RoomUser{me, no_seat, no_seat, 1}.status_message()}, ""}};
    for (const auto& [message, expected] : events) {
        says(message.main, message.sub, message.payload);
        EXPECT_EQ(heard(), expected) << message.main << '/' << message.sub;
    }
    // The last row took the player's seat away, yet the scripts still see chair 1 and the look
    // mode of the status before it.
    expect_lua_values({{"get_self_chair_id(), is_allow_look(), is_look_mode()", "1,true,true"}});

    player.presses_back();
    Director::instance().pressKey(Key::menu);
    // The unknown text in the middle must pass without a callback.
    for (const auto* text : {"enter_background", "other", "enter_foreground"}) {
        NotificationCenter::instance().post(notification::app_delegate, text);
    }
    EXPECT_EQ(heard(), "click_back; click_menu; enter_background; enter_foreground");
}

TEST_F(GameFrame, AMateLeavesNoGhostWhereverItGoes) {
    start_game();
    // The first four ways lose the seat, the status or the table. The fifth changes chairs at the
    // same table, which scripts hear as leaving chair 2 and entering chair 3.
    const std::pair<RoomUser, std::string> ways[] = {
        {{8, no_seat, no_seat, 1}, "user_left 8 2 false"},
        {{8, no_seat, no_seat, 0}, "user_left 8 2 false"},
        {{8, 0, 2, 0}, "user_left 8 2 false"},
        {{8, 1, 1, 2}, "user_left 8 2 false"},
        {{8, 0, 3, 2}, "user_left 8 2 false; user_enter 8 3 false; user_status 8 3 false"}};
    for (const auto& [mate, expected] : ways) {
        // The previous row took user 8 from chair 2, so he is seated there again, and the note
        // about it is dropped.
        says(room_main::user, room_user::enter, RoomUser{8, 0, 2, 2}.enter_message());
        heard();
        says(room_main::user, room_user::status, mate.status_message());
        EXPECT_EQ(heard(), expected);
        // The old chair must be empty whichever way he left, including the change to chair 3.
        EXPECT_EQ(lua_values("get_user_data(2)"), "");
    }
}

TEST_F(GameFrame, BinaryPayloadsPassBothWaysInOrderAndWaitWhilePaused) {
    start_game();
    // The script echoes a payload under the next sub number and pauses after message 1. Messages 2
    // and 3 then have to wait, and their echoes are 3 and 4.
    run_lua("function on_game_message(sub, data) send_data(sub + 1, data)  if sub == 1 then pause_message() end end");
    // The explicit length of 5 is needed because a plain C string would end at its first zero
    // byte. The other two payloads cover an empty message and a long one.
    const std::string payloads[] = {std::string("\0a\0\xff\0", 5), "", std::string(2040, '\0')};
    for (int i = 0; i < 3; ++i) says(100, i + 1, payloads[i]);
    EXPECT_EQ(expect_sent(room_main::game, 2), payloads[0]);

    // The ready packet leaves before the queue is released, so it marks the point up to which
    // echoes 3 and 4 had to be held back.
    run_lua("send_ready_data()  restore_message()");
    expect_sent(room_main::frame, room_frame::ready);
    EXPECT_EQ(expect_sent(room_main::game, 3), payloads[1]);
    EXPECT_EQ(expect_sent(room_main::game, 4), payloads[2]);
}

TEST_F(GameFrame, CommandsSendTheirBytesOrNothing) {
    start_game();
    // None of these may send a packet: an empty chat line, one of 501 letters, 3000 bytes of data,
    // broken JSON and two reports with values that are refused.
    run_lua(R"(send_user_chat("")  send_user_chat(("x"):rep(501))  send_data(1, ("x"):rep(3000))  send_user_report("{")
               send_user_report('{"report_kind": 5, "user_count": 1}')
               send_user_report('{"report_kind": 1, "user_count": 8}'))");
    // Neither a kick nor a praise may be aimed at oneself.
    EXPECT_FALSE(frame().send_user_kick(me, me) || frame().send_user_praise(me, me));

    const auto any_chair = packet_writer().u16(0).u16(0xffff).zeros(3).data();
    // The chat text goes out with a closing zero byte, so "hi" has length 3. The report offers ten
    // ids but a user_count of 2, so 8 and 9 are written and 24 zero bytes fill the other six of
    // eight places, followed by the count and the kind.
    const std::pair<std::string, packet> commands[] = {
        {"send_user_chat('hi')", {101, 200, chat(me, std::string("hi\0", 3))}},
        {R"(send_user_report('{"report_kind": 4, "user_count": 2, "user_id": [8,9,3,4,5,6,7,8,9,10]}'))",
         {101, 600, packet_writer().i32(8).i32(9).zeros(24).u16(2).zeros(2).i32(4).data()}},
        {"stand_up()", {2, 3}},
        {"sit_down()", {2, 1, any_chair}},
        {"re_sit_down()", {2, 1, any_chair}}};
    for (const auto& [statement, sent] : commands) {
        run_lua(statement);
        EXPECT_EQ(expect_sent(sent.main, sent.sub), sent.payload) << statement;
    }
    frame().send_user_kick(me, 8);
    EXPECT_EQ(expect_sent(room_main::frame, room_frame::kick), packet_writer().i32(me).i32(8).data());
    // Entering again starts with a new logon request.
    run_lua("re_enter_game()");
    expect_sent(room_main::logon, room_logon::request);
}

TEST_F(GameFrame, QuestionsAreAnsweredInAGameAndOutsideOne) {
    // The new engine has no game behind it. Commands must then do nothing, and questions get -1,
    // false or empty text instead of an error.
    class_tools::reset_script_engine();
    run_lua("send_data(1, '') send_ready_data() stand_up() sit_down() re_enter_game() leave_game() close_game()");
    expect_lua_values(
        {{"is_look_mode(), is_allow_look(), get_user_data(0), get_user_data_by_user_id(7)", "false,false,,"},
         {"switch_to_chair_id(0), switch_to_view_id(0), get_self_chair_id()", "-1,-1,-1"},
         {"pause_message(), restore_message(), get_game_status()", "-1,-1,-1"}});
    // Even without a game the object carries its full set of fields, so a script can read them
    // without checking first.
    EXPECT_EQ(json("get_self_user_data()").names().size(), 11u);
    EXPECT_EQ(json("get_game_data()").compact(), R"({"game_id":0,"game_name":""})");
    EXPECT_EQ(json("get_room_data()").names().size(), 20u);

    take_seat({me, 0, 1, 2, 5'000'000'000});
    // The status is kept as one byte: 258 is 256 + 2, so it reads back as 2.
    run_lua("set_game_status(258)");
    // Views turn the table so that the player's own chair 1 of 4 lands on view 2: view = (chair +
    // 1) % 4, which takes chair 2 to 3 and chair 3 to 0. The way back takes view 0 to chair 3. The
    // largest int leaves 3 when divided by 4, so it answers 0 as chair 3 does. Pauses are counted:
    // two pauses and one restore leave a depth of 1.
    expect_lua_values({{"switch_to_view_id(1), switch_to_view_id(2), switch_to_view_id(3)", "2,3,0"},
                       {"switch_to_chair_id(2), switch_to_chair_id(0), switch_to_view_id(2147483647)", "1,3,0"},
                       {"get_user_data(0), get_user_data(9), get_user_data(-1), get_user_data_by_user_id(9)", ",,,"},
                       {"get_user_data(2) == get_user_data_by_user_id(8), get_game_status()", "true,2"},
                       {"pause_message(), pause_message(), restore_message()", "1,2,1"},
                       {"getmetatable(host), host:getSize().height", "Layout,640"}});
    expect_lua_errors({{"send_data(1)", "bad argument"}, {"get_user_data({})", "bad argument"}});
    // Scripts get the nickname as GBK bytes and the gold undiminished. The comparison covers the
    // spelling and order of the keys too, so renaming one shows up here.
    EXPECT_EQ(
        json("get_self_user_data()").compact(),
        R"({"chair_id":1,"charm":12,"delay":0,"draw_count":9,"exp":11,"face_id":21,"flee_count":10,)"
        R"("game_time":0,"gold":5000000000,"group_id":3,"lose_count":8,"master_right":5,"member":2,"nickname":")" +
            gbk("玩家") +
            R"(","praise":13,"sex":1,"socre":-6,"table_id":0,"user_id":7,"user_right":4,"user_status":2,)"
            R"("win_count":7})");
    EXPECT_EQ(json("get_game_data()")["game_id"].i32(), game_id);
    EXPECT_EQ(json("get_room_data()")["chair_count"].i32(), 4);
}

TEST_F(GameFrame, ATableWithoutChairsHasNoViews) {
    // Views wrap around the number of chairs, and zero leaves nothing to divide by. The answer is
    // -1, and no user is announced because no chair number is in range.
    chair_count = 0;
    take_seat();
    expect_lua_values({{"switch_to_view_id(1), switch_to_chair_id(1), take_notes()", "-1,-1,"}});
}

// Elsewhere the player's seat record sets the gold in the store, as in the first test. In a red
// packet room that must not happen, so the 77 stays. The mode has to be set before entering.
TEST_F(GameFrame, BeansDoNotBecomeGold) {
    record.room_mode = room_modes::red_packet;
    store().user_data.gold = 77;
    take_seat();
    EXPECT_EQ(store().user_data.gold, 77);
}

TEST_F(GameFrame, TheRedPacketCounterFollowsTheServerUntilAPacketWaits) {
    // The fields are the user, the rounds played, the 5 rounds needed, the seconds passed and the
    // 66 seconds the countdown starts from.
    const auto progress = [](int user, int played, int passed) {
        return packet_writer().i32(user).i32(played).i32(5).i32(passed).i32(66);
    };
    start_game();
    says(room_main::user, room_user::red_packet_state, progress(me, 1, 1).u32(0));
    // The counter stays hidden until the script has given it its place.
    EXPECT_FALSE(player.sees("局数:1/5"));
    run_lua("set_game_redpacket_info(200, 300, 1, 1)");
    // One second had passed, so the clock starts at 66 - 1 = 65 seconds, or 1:05, and reads 1:04 a
    // second later.
    EXPECT_TRUE(player.waits_for("1:04"));
    // Progress of another user must not touch the player's counter.
    says(room_main::frame, room_frame::red_packet_progress, progress(8, 4, 60));
    says(room_main::frame, room_frame::red_packet_progress, progress(me, 2, 0));
    EXPECT_TRUE(player.sees("局数:2/5"));
    // The round count follows the packet, but a report of 0 seconds passed does not set the clock
    // back to 1:06.
    EXPECT_FALSE(player.sees("1:06"));
    says(room_main::frame, room_frame::red_packet_progress, progress(me, 2, 70));
    // 70 seconds passed is more than 66, and the clock stops at zero instead of going negative.
    EXPECT_TRUE(player.sees("0:00"));
    player.tap("img_redpacket_bg.png");
    EXPECT_TRUE(player.waits_for("还没有达到领取条件，继续加油~"));
    // With the clock run out and the rounds back at 0, the player is told that this round was
    // missed.
    says(room_main::user, room_user::red_packet_state, progress(me, 0, 0).u32(0));
    EXPECT_TRUE(player.waits_for("本轮未达成红包领取条件，请等待下一场红包雨"));

    says(room_main::user, room_user::red_packet_received, packet_writer().i32(me).i32(150));
    // This progress comes while the received packet is on show. The counter holds 0/5 for at least
    // 13 seconds and has caught up to 3/5 after 15.
    says(room_main::frame, room_frame::red_packet_progress, progress(me, 3, 0));
    player.waits(13);
    EXPECT_TRUE(player.sees("局数:0/5"));
    player.waits(2);
    EXPECT_TRUE(player.sees("局数:3/5"));
    EXPECT_TRUE(player.waits_for("redpack_cap.png"));
}

TEST_F(GameFrame, ShowsTheRoomsNoticesButNoneThatIsCutShort) {
    start_game();
    // The three numbers are the result code, the user who acted and the one it was aimed at. User
    // 8 has to be at the table, because the notice shows his name.
    const auto result = [](int code) { return packet_writer().i32(code).i32(me).i32(8).data(); };
    const std::pair<packet, std::string> notices[] = {
        {{101, 603, result(0)}, "玩家【小红】已被踢离房间。"},
        {{101, 603, result(1)}, "正在游戏中，无法踢TA离开。"},
        {{101, 603, result(4)}, "对方已经离开，无需踢TA离开。"},
        {{101, 606, result(0)}, "点赞成功，每局游戏限对同个玩家点赞一次"},
        {{101, 611, packet_writer().i32(1).data()}, "金币不足，无法继续游戏"},
        {{101, 603, result(2)}, "无法踢出VIP等级比自己高的玩家，是否提升等级VIP？"},
        {{101, 603, result(3)}, "您当前没有踢人卡，是否立即购买？"},
        {{101, 604, packet_writer().i32(8).i32(me).data()}, "您被【小红】请出游戏桌，系统为您安排了新的座位。"}};
    for (const auto& [message, text] : notices) {
        // The packet goes first with its last byte missing, which must show nothing, and then
        // whole. Sending it whole first would leave the text on the screen and spoil the check.
        says(message.main, message.sub, message.payload.substr(0, message.payload.size() - 1));
        EXPECT_FALSE(player.sees(text));
        says(message.main, message.sub, message.payload);
        EXPECT_TRUE(player.waits_for(text));
    }
    // The last notice tells the player he was moved. He stands up at once but asks for a new seat
    // after confirming.
    expect_sent(room_main::user, room_user::stand_up);
    player.tap("确定");
    expect_sent(room_main::user, room_user::sit_down);

    // One byte is too short for these messages. Had the 5 been taken as a status, the next line
    // would read 5 instead of 0.
    for (const int sub : {100, 200, 300, 615}) says(101, sub, "\x05");
    expect_lua_values({{"get_game_status(), take_notes()", "0,"}});
    // The text begins after a number of four bytes, which the dots fill.
    says(room_main::frame, room_frame::hint, "...." + gbk("稍后再试"));
    EXPECT_TRUE(player.waits_for("稍后再试"));
    for (const auto& [flags, text] : {std::pair{1, "横幅"}, {2, "对话"}, {4, "弹"}}) {
        says(room_main::system, room_system::message, system_message(flags, text));
        EXPECT_TRUE(player.waits_for(text));
        EXPECT_FALSE(player.sees("!"));
    }
}

TEST_F(GameFrame, TooLittleGoldToPlayOnOffersAPack) {
    start_game();
    store().module_mask = module_bit::shop;
    // The shop module and a gold product are in place before the message arrives, so there is a
    // pack to offer.
    store().products = {{.id = "gold", .kind = product_kind::gold, .price = 6, .gold = 60000}};
    says(room_main::frame, room_frame::ready_error, packet_writer().i32(1).bytes(gbk("金币不够了")));
    EXPECT_TRUE(player.waits_for("金币不够了"));
    EXPECT_TRUE(player.waits_for("common_new/ui_simple_shop/btn_top_up.png"));
}

TEST_F(GameFrame, ARefusedKickLeadsToTheShopThatHelps) {
    start_game();
    store().module_mask = module_bit::shop | module_bit::prop_shop | module_bit::vip;
    // Result 2 is about the VIP level and leads to the VIP shop. Result 3 below is about the
    // missing kick card and leads to the shop with props.
    says(room_main::frame, room_frame::kick_result, packet_writer().i32(2).i32(me).i32(8));
    player.tap("立即购买");
    EXPECT_TRUE(player.waits_until([] { return ui::find_instance<UIVipShop>(); }));
    // The shop must still be closed here, or finding it after the second result would prove
    // nothing.
    EXPECT_FALSE(ui::find_instance<UIShop>());

    says(room_main::frame, room_frame::kick_result, packet_writer().i32(3).i32(me).i32(8));
    player.tap("立即购买");
    EXPECT_TRUE(player.waits_until([] { return ui::find_instance<UIShop>(); }));
}

// A mate announced again brings a new record without refilling the open card: the praise shows the count it has now.
TEST_F(GameFrame, APraiseShowsTheCountOfTheRecordAsItIsNow) {
    start_game();
    store().checking_version = 1 << 30;  // a released client, not one under review
    UIGameUserInfo::ShowGameUserInfo(false, 8, {});
    ASSERT_TRUE(player.waits_for("(13)"));
    // This repeats the seat, status and name from take_seat, so the praise count is what differs.
    says(room_main::user, room_user::enter,
         RoomUser{.id = 8, .table = 0, .chair = 2, .status = 3, .praise = 20, .name = "小红"}.enter_message());
    player.tap("btn_praise.png");
    EXPECT_TRUE(player.waits_for("(20)"));
    EXPECT_EQ(expect_sent(101, room_frame::praise), packet_writer().i32(me).i32(8).data());
}

TEST_F(GameFrame, AScriptShowsTheFriendBubbleOnlyWhileTheModuleIsOn) {
    // The switch goes on before entering, so that the game has a bubble to hand out below.
    store().module_mask |= module_bit::friend_system;
    start_game();
    auto* friends = dynamic_cast<UIFriendSystem*>(store().get_current_game_friend());
    ASSERT_TRUE(friends);
    run_lua("show_friend_system(0)");
    EXPECT_FALSE(friends->is_to_be_shown());
    // The bubble still exists after the module goes off. Showing it therefore has to look at the
    // switch at that moment, not at whether there is a bubble.
    store().module_mask &= ~module_bit::friend_system;
    run_lua("show_friend_system(1)");
    EXPECT_FALSE(friends->is_to_be_shown());
}

TEST_F(GameFrame, AChatLineThatCannotBeSentStaysInTheBox) {
    start_game();
    // With the socket closed the line cannot go out. The box may be cleared after a successful
    // send alone, so the player can try again without typing it anew.
    room().close_socket();
    UIGameChat::ShowGameChat();
    player.type("按住左侧发送语音或输入文字", "还在吗");
    player.tap("btn/btn_send.png");
    EXPECT_TRUE(player.sees("还在吗"));
}

TEST_F(GameFrame, LeavingGoesToThePlaygroundWhereThereIsOneAndEndsThePackageOnce) {
    record.room_kind = room_bit::playground;
    start_game();
    // The game is told to leave three times in a row. The script's destroy adds one "x" per call,
    // so a single "x" below shows that the package ended once.
    run_lua("leave_game()  close_game()");
    frame().close_to_room();
    expect_sent(room_main::user, room_user::leave_game);
    EXPECT_EQ(store().get_curr_scene(), scene_id::playground);
    EXPECT_EQ(store().get_config_value(hall::script_config_key("destroyed")), "x");
    // The package's globals are gone with it, and questions are answered as they are outside a
    // game.
    expect_lua_values({{"host, get_self_chair_id()", "nil,-1"}});

    room().close_room();
    // Without a playground the same command leads to the lobby, and there the connection to the
    // room ends too.
    record.room_kind = 0;
    start_game();
    run_lua("close_game()");
    waits_for_scene(scene_id::lobby);
    EXPECT_TRUE(peer.pump_until([&] { return !peer.connected(); }));
}

TEST_F(GameFrame, CloseGameTakesAMiniGameFirst) {
    start_game();
    auto* page = Layout::create();
    layer()->addChild(page);
    // While a mini game is open, close_game removes its page and leaves the table alone.
    store().set_mini_game_frame(page);
    run_lua("close_game()");
    EXPECT_FALSE(page->getParent() || store().get_mini_game_frame());
    // A change of scene could come a little later, so it is given time to show before the scene is
    // checked.
    player.waits(0.1);
    EXPECT_EQ(store().get_curr_scene(), scene_id::game);
}

TEST_F(GameFrame, AClosingRoomSendsThePlayerToTheLobbyWithItsReason) {
    // With a playground available, going to the lobby must come from the room's closing and not
    // from having nowhere else to go.
    record.room_kind = room_bit::playground;
    start_game();
    peer.send(10, 100, system_message(0x1000, "房间维护"));
    peer.hang_up();
    waits_for_scene(scene_id::lobby);
    EXPECT_EQ(host.message_box, "房间维护");
}

TEST_F(GameFrame, ABrokenMessageDoesNotLeaveThePlayerAtADeadTable) {
    start_game();
    // A table state takes 8 bytes, as table_state in the first test builds it. These 5 cannot be
    // read, and the client gives up the connection instead of staying at a table it no longer
    // follows.
    peer.send(4, 101, "short");
    waits_for_scene(scene_id::lobby);
    EXPECT_EQ(host.message_box, "连接游戏服务失败...(6)");
}

TEST_F(GameFrame, ALostConnectionReentersWithAFreshScriptState) {
    start_game();
    // This global serves as a marker: it would survive if the old script state were used again.
    run_lua("left_over = true");
    peer.hang_up();
    expect_sent(room_main::logon, room_logon::request);
    // The room is described anew with the player alone, so the fresh script hears him enter and
    // nobody else.
    describe_room({{me, 0, 1, 5}});
    says(room_main::logon, room_logon::finished);
    expect_sent(room_main::frame, room_frame::options);
    expect_lua_values({{"left_over, take_notes()", "nil,user_enter 7 1 false"}});

    // Losing the new connection too must not leave the player at a dead table.
    peer.hang_up();
    expect_sent(room_main::logon, room_logon::request);
    // This drop comes before the logon has finished. The client stops trying, shows the message
    // and goes to the lobby once it is confirmed.
    peer.hang_up();
    EXPECT_TRUE(player.waits_for("连接游戏服务失败...(6)"));
    player.tap("我知道了");
    waits_for_scene(scene_id::lobby);
}

// Entering again has an allowance of three in a row, which the game's state renews; then the room is taken for lost.
TEST_F(GameFrame, ARoomThatKeepsDroppingTheGameSendsThePlayerBackToTheRoomList) {
    // One round of this drops the connection and goes through the whole logon, up to the options
    // packet that shows the game is running again.
    const auto enters_again = [&] {
        peer.hang_up();
        expect_sent(room_main::logon, room_logon::request);
        describe_room({{me, 0, 1, 5}});
        says(room_main::logon, room_logon::finished);
        expect_sent(room_main::frame, room_frame::options);
    };
    start_game();
    enters_again();
    enters_again();
    // Two entries are used up, and the state gives back the full three. Without that, the second
    // round of the loop would be the fourth entry in a row and be refused.
    says(room_main::frame, room_frame::game_scene, packet_writer().i32(100));
    for (int i = 0; i < 3; ++i) enters_again();
    EXPECT_EQ(store().get_curr_scene(), scene_id::game);

    // The three renewed entries are spent and no state came after them, so this drop ends the
    // game.
    peer.hang_up();
    waits_for_scene(scene_id::lobby);
    EXPECT_EQ(host.message_box, "连接游戏服务失败...(6)");
    EXPECT_FALSE(peer.pump_until([&] { return peer.connected(); })) << "no further entry";
}

// The game waits for its state: a room that never sends it is left as a lost one, and one that does is kept.
TEST_F(GameFrame, AGameWhoseStateNeverComesStartsAfresh) {
    start_game();
    // No state was sent after entering, and the wait for it runs out within these 15 seconds.
    player.waits(15);
    expect_sent(room_main::logon, room_logon::request);
    describe_room({{me, 0, 1, 5}});
    says(room_main::logon, room_logon::finished);
    expect_sent(room_main::frame, room_frame::options);
    says(room_main::frame, room_frame::game_scene, packet_writer().i32(100));
    // Longer than the wait that ended the first connection, so a deadline still running would show
    // here.
    player.waits(20);
    EXPECT_TRUE(room().send_data_to_server(room_main::game, 1));
    EXPECT_EQ(expect_sent(room_main::game, 1), "") << "the same connection";
}

// What the player waits for at the table: an answer that does not come ends the connection, and the game starts
// afresh. A kick or a pick is out alone.
TEST_F(GameFrame, EachRequestAtTheTableHasADeadlineAndAKickOrAPickIsOutAlone) {
    // The functions fetch the frame when called, since entering again may have replaced it. Their
    // result says whether the request went out, and "alone" marks those that refuse a second one
    // while the first is unanswered.
    const struct {
        std::string name;
        std::function<bool()> send;
        int sub, answer;
        bool alone;
    } cases[] = {
        {"kick", [] { return frame().send_user_kick(me, 8); }, room_frame::kick, room_frame::kick_result, true},
        {"praise", [] { return frame().send_user_praise(me, 8); }, room_frame::praise, room_frame::praise_result,
         false},
        {"pick", [] { return frame().send_mini_guess_checkid(2); }, room_frame::mini_guess_choice,
         room_frame::mini_guess_result, true},
    };
    start_game();
    // Without the game's state the 15 seconds below would end the connection by themselves, and
    // the request's own deadline would not be tested.
    says(room_main::frame, room_frame::game_scene, packet_writer().i32(100));
    for (const auto& [name, send, sub, answer, alone] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(send());
        expect_sent(room_main::frame, sub);
        // A second kick or pick is refused with a notice, while a second praise is sent and has to
        // be taken from the peer as well.
        EXPECT_EQ(send(), !alone);
        if (alone) {
            EXPECT_TRUE(player.waits_for("上一笔操作正在处理中，请稍候..."));
        } else {
            expect_sent(room_main::frame, sub);
        }
        // Nothing answers the request, so its deadline passes and the client logs on again.
        player.waits(15);
        expect_sent(room_main::logon, room_logon::request);
        // User 8 is described again because the kick and the praise are aimed at him.
        describe_room({{me, 0, 1, 5}, {.id = 8, .table = 0, .chair = 2, .status = 5}});
        says(room_main::logon, room_logon::finished);
        expect_sent(room_main::frame, room_frame::options);
        says(room_main::frame, room_frame::game_scene, packet_writer().i32(100));
        EXPECT_TRUE(send()) << "the lost connection took the wait with it";
        expect_sent(room_main::frame, sub);
        // The answer ends the wait, so the next 15 seconds must pass without a new logon.
        says(room_main::frame, answer, packet_writer().i32(1).i32(me).i32(8).data());
        player.waits(15);
        EXPECT_TRUE(room().send_data_to_server(room_main::game, 1));
        EXPECT_EQ(expect_sent(room_main::game, 1), "") << "answered on the same connection";
    }
}

TEST_F(GameFrame, ABrokenPackageIsLoggedAndTheBackKeyLeavesIt) {
    player.expects_error("main.lua");
    player.expects_error("no global function");
    for (const std::string source : {"", "function init(", "function init() error('in init') end"}) {
        install(source);
        // The empty entry stands for a package without main.lua. The other two are a syntax error
        // and an error raised inside init.
        if (source.empty()) std::remove(main_lua().c_str());
        // The log keeps growing over the rounds, so the count from before is needed to see that
        // this package added to it.
        const int errors = player.logged("main.lua");
        take_seat();
        EXPECT_GT(player.logged("main.lua"), errors) << source;
        // A working script gets the back key as click_back. Here no script can handle it, and the
        // key itself has to lead out.
        player.presses_back();
        waits_for_scene(scene_id::lobby);
    }
}

TEST_F(GameFrame, AFailingCallbackIsLoggedWithItsTracebackAndTheGameGoesOn) {
    player.expects_error("bad card");
    // The later definition replaces the noting one, so on_game_message fails while the other
    // callbacks go on taking notes.
    install(noting_game + std::string("function on_game_message() error('bad card') end"));
    start_game();
    says(room_main::game, 1);
    // The message after the failure must still reach the script, which its note below shows.
    says(room_main::frame, room_frame::game_scene, "next");
    EXPECT_EQ(player.logged("stack traceback"), 1);
    EXPECT_EQ(heard(), "scene_message 0 false next");
}

TEST_F(GameFrame, AScriptPastItsBoundsEndsTheGameWithAMessageAndTheRoomStaysAnswered) {
    player.expects_error("script");
    // A call may run for 0.2 seconds, and the script may hold 32 << 20 = 33,554,432 bytes.
    ScriptEngine::setLimits({.call_seconds = 0.2, .bytes = std::size_t{32} << 20});
    record.room_kind = room_bit::playground;
    // Two packages run away in init and two on a game message, one endless loop and one growing
    // memory in either place. Doubling one byte passes the memory limit after 25 steps.
    const std::string runaways[] = {
        "function init() while true do end end",
        "function init() local s = 'x' while true do s = s .. s end end",
        noting_game + std::string("function on_game_message() while true do end end"),
        noting_game + std::string("function on_game_message() local t = {} while true do t[#t + 1] = {} end end"),
    };
    for (const auto& source : runaways) {
        install(source);
        const int stopped = player.logged("script stopped");
        // take_seat would insist on the options packet, which a package stopped in init may not
        // get to send.
        enter({{me, 0, 1, 2}});
        // This message sets off the two packages that run away in on_game_message.
        says(100, 1);
        waits_for_scene(scene_id::playground);
        // The box is emptied as it is read, so the next round cannot pass on this round's text.
        EXPECT_EQ(std::exchange(host.message_box, ""), "游戏出现异常，已为您退出游戏。") << source;
        EXPECT_GT(player.logged("script stopped"), stopped) << source;

        // The player stands up, and the room goes on answering at the playground.
        auto packet = peer.next();
        // If the options packet did go out before the script was stopped, it comes first and is
        // skipped.
        if (packet.main == 101) packet = peer.next();
        EXPECT_EQ(std::pair(packet.main, packet.sub), std::pair(2, 4)) << source;
        peer.settle();
        // The next round enters the room from the start, so this connection has to be closed.
        room().close_room();
    }
    // The limits belong to the engine class and would otherwise stay in force for the tests that
    // follow.
    ScriptEngine::setLimits({});
}

}  // namespace
}  // namespace test
