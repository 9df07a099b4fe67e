/*
 * Creates, joins and dismisses private rooms through the client and checks that a fee is taken
 * once and given back. The popup has a page for creating, one for joining by code and one that
 * lists the player's own rooms. private_rooms() on the sandbox holds the rooms that exist, while
 * store().private_rooms holds the templates from which the client offers its choices. Where a test
 * types or looks for 012347, that is the code of the first room made in it.
 */
#include "core/store/global_data.h"
#include "lobby/entry/command_bus.h"
#include "lobby/private_room/ui_private_room.h"
#include "support/game_journey.h"
#include "support/png_size.h"
#include "support/room_visitor.h"

namespace test {
namespace {

using namespace hall;

class PrivateRooms : public GameJourney {
protected:
    static constexpr int private_room = 501;

    void opens_popup() {
        // The room list may still be open from an earlier visit, and then the game needn't be
        // tapped again.
        if (!player.sees("room_list_button4.png")) player.tap("logo_101.png");
        player.tap("room_list_button4.png");
        EXPECT_TRUE(player.waits_for("btn_sure_create.png"));
    }

    void keys_in(const std::string& digits) {
        for (const char digit : digits) {
            // The pictures follow the keypad, not the digits: 0 is on btn_phone_11, so "07" taps
            // 11 and then 7.
            player.tap("btn_phone_" + (digit == '0' ? "11" : std::string(1, digit)) + ".png");
        }
    }

    void leaves_game() {
        player.tap("twenty_one/btn_leave.png");
        EXPECT_TRUE(reaches_lobby());
    }

    std::string add_room(int owner, int played = 0) {
        const auto code = sandbox.private_rooms().create(
            {.owner = owner, .game_id = game_id, .room_id = private_room, .name = "经典玩法", .rounds = 1});
        // The room has a single round, so one counted round uses it up, whatever non-zero number
        // is passed.
        if (played) sandbox.private_rooms().count_round(*code);
        return *code;
    }

    std::int64_t gold_of(int user_id) { return sandbox.ledger().user(user_id).gold; }
};

TEST_F(PrivateRooms, OneCreatesAnotherJoinsByCodeAndSharesTheResult) {
    first_chair_wins();
    ASSERT_TRUE(enters_lobby("ann"));
    const auto gold = gold_of(ann_id);
    opens_popup();
    player.saves_screen("private_room");
    player.tap("一局定胜负");
    EXPECT_FALSE(player.sees("8局"));
    player.tap("btn_sure_create.png");
    ASSERT_TRUE(downloads_game_and_sits());
    EXPECT_TRUE(player.waits_for("房间号 012347   0/1局"));
    EXPECT_EQ(gold_of(ann_id), gold - 1000);
    player.saves_screen("private_table");
    leaves_game();

    // Ann comes back on another phone, and this one is Bob's now.
    store().set_auto_logon(false);
    // Auto logon is off by now, so the logon scene stays and waits for Bob.
    store().channel_change_account();
    ASSERT_TRUE(reaches_scene(scene_id::logon));
    RoomVisitor ann(sandbox, ann_id, game_id, private_room, "012347");
    ASSERT_EQ(ann.sit_down(), "");
    log_on_as("bob");
    ASSERT_TRUE(reaches_lobby());
    opens_popup();
    player.tap("btn_enter_room_1.png");
    // Five digits leave the keypad open for the picture; the sixth sends the code without any
    // further button.
    keys_in("01234");
    player.saves_screen("private_room_keypad");
    keys_in("7");
    ASSERT_TRUE(player.waits_for("小安"));
    player.saves_screen("private_room_found");
    player.tap("btn_quick_enter.png");
    player.tap("twenty_one/btn_ready.png");
    ann.get_ready();
    // Ann has the first turn, so she must stand before Bob's own stand button is tapped.
    ann.wait_for_turn();
    ann.send(sandbox::ask::stand);
    player.tap("twenty_one/btn_stand.png");

    ASSERT_TRUE(player.waits_for("房间号：012347"));
    EXPECT_TRUE(player.sees("+200"));
    player.saves_screen("result_board");
    player.tap("share_grade.png");
    EXPECT_EQ(png_size(host.shared_picture), std::pair(794, 474));
    write_file(build_path("screens/result_board_shared.png"), host.shared_picture);
    EXPECT_TRUE(player.waits_until_gone("share_grade.png"));
}

TEST_F(PrivateRooms, ADismissedRoomReturnsItsFee) {
    ASSERT_TRUE(enters_lobby());
    const auto gold = gold_of(ann_id);
    opens_popup();
    player.tap("btn_sure_create.png");
    ASSERT_TRUE(downloads_game_and_sits());
    leaves_game();
    EXPECT_EQ(gold_of(ann_id), gold - 2000);
    // These rooms are made on the server without a fee, so the refund of 012347 alone must bring
    // the gold back to its first value. used_up has no round left and isn't listed.
    const auto used_up = add_room(ann_id, 1), second = add_room(ann_id);
    add_room(ann_id);

    opens_popup();
    player.tap("btn_my_room_1.png");
    ASSERT_TRUE(player.waits_for("012347"));
    EXPECT_FALSE(player.sees(used_up));
    player.saves_screen("private_room_list");
    player.tap("btn_dismiss.png", 0);
    EXPECT_TRUE(player.waits_for("您确定要解散房间【012347】吗？"));
    player.tap("确定");
    EXPECT_TRUE(player.waits_until([&] { return store().user_data.gold == gold; }));
    EXPECT_FALSE(sandbox.private_rooms().find("012347"));

    EXPECT_TRUE(player.waits_for(second));
    // With 012347 gone the second room has moved up to index 0.
    player.tap("ui_private_room/btn_enter.png", 0);
    player.tap("btn_quick_enter.png");
    EXPECT_TRUE(player.waits_for("房间号 " + second + "   0/1局"));
}

TEST_F(PrivateRooms, ASlowAnswerDoesNotMakeThePlayerPayTwice) {
    const sandbox::Target create{10000, 10001};
    ASSERT_TRUE(enters_lobby());
    const auto gold = gold_of(ann_id);
    opens_popup();
    sandbox.faults().add(create, sandbox::Fault::refuse(1, "稍后再试"), 1);
    player.tap("btn_sure_create.png");
    ASSERT_TRUE(player.waits_for("稍后再试"));

    sandbox.faults().add(create, sandbox::Fault::hold());
    player.tap("btn_sure_create.png");
    // The refused request and the held one make 2. The count must still be 2 at the end, or the
    // later taps would have ordered another room.
    ASSERT_TRUE(player.waits_until([&] { return sandbox.faults().count(create) == 2; }));
    player.waits(5.5);
    player.tap_at({5, 5});
    player.tap("btn_sure_create.png");
    EXPECT_TRUE(player.waits_for("上一笔操作正在处理中，请稍候..."));

    // Nor does another page's request cut the one under way off.
    player.tap("btn_my_room_1.png");
    EXPECT_TRUE(player.waits_for("上一笔操作正在处理中，请稍候..."));
    player.tap("btn_enter_room_1.png");
    keys_in("012347");
    EXPECT_TRUE(player.waits_for("上一笔操作正在处理中，请稍候..."));
    // Two counts that add up to 0 are both 0, so neither of the other pages sent its request.
    EXPECT_EQ(sandbox.faults().count({10000, 10003}) + sandbox.faults().count({10000, 10004}), 0);
    // Lets the held request go on; the counts outlast the clearing.
    sandbox.faults().clear();
    ASSERT_TRUE(downloads_game_and_sits());
    EXPECT_EQ(sandbox.faults().count(create), 2);
    EXPECT_EQ(gold_of(ann_id), gold - 2000);
}

TEST_F(PrivateRooms, OnlyThreeTypesAndFourOptionsAreOffered) {
    ASSERT_TRUE(enters_lobby());
    auto& types = store().private_rooms.front().items;
    // The new entries are copies of the first type, so they come with its options. The changes are
    // made before the popup opens, so that it is built from them.
    types.resize(4, types.front());
    types[2].name = "第三种玩法";
    types[2].items.push_back({.desc = "第五项"});
    types[3].name = "第四种玩法";
    opens_popup();
    player.tap("第三种玩法");
    EXPECT_TRUE(player.sees("16局"));
    EXPECT_FALSE(player.sees("第四种玩法"));
    EXPECT_FALSE(player.sees("第五项"));
    player.saves_screen("private_room_three_types");
}

TEST_F(PrivateRooms, AWrongCodeStaysToBeMended) {
    const auto code = add_room(bob_id);
    ASSERT_TRUE(enters_lobby());
    opens_popup();
    player.tap("btn_my_room_1.png");
    ASSERT_TRUE(player.waits_for("ui_private_room/btn_create_room.png"));
    player.saves_screen("private_room_none");
    player.tap("ui_private_room/btn_create_room.png");
    EXPECT_TRUE(player.sees("btn_sure_create.png"));

    player.tap("btn_enter_room_1.png");
    keys_in("9");
    player.tap("btn_phone_10.png");
    player.tap("btn_phone_12.png");
    EXPECT_TRUE(player.sees("请输入6位房间号"));
    keys_in("012340");
    EXPECT_TRUE(player.waits_for("房间不存在，请核对房间号"));
    // The wrong code stays in the field: a seventh digit is turned away, btn_phone_12.png takes
    // the 0 back, and 7 completes 012347.
    keys_in("7");
    EXPECT_TRUE(player.waits_for("房间号最长输入6位数字"));
    player.tap("btn_phone_12.png");
    keys_in("7");
    EXPECT_TRUE(player.waits_for("阿波"));

    ASSERT_TRUE((restart(), reaches_lobby()));
    post_task_command("friend:" + code);
    EXPECT_TRUE(player.waits_for("阿波"));
}

TEST_F(PrivateRooms, EachFundThatIsShortHasItsOwnOffer) {
    sandbox.ledger().update(bob_id, [](sandbox::User& user) { user.gold = 1999, user.ingot = 19; });
    // Takes away whatever cards Bob starts with. His gold is one short of the 2000 that the
    // preselected option costs, so each option tried below fails on a fund of its own.
    sandbox.ledger().add(bob_id, sandbox::room_card_fund, -sandbox.ledger().balance(bob_id, sandbox::room_card_fund));
    ASSERT_TRUE(enters_lobby("bob"));
    opens_popup();
    player.tap("btn_sure_create.png");
    EXPECT_TRUE(player.waits_for("ui_simple_shop/btn_top_up.png"));
    player.waits(0.2);
    player.tap_at({5, 5});
    EXPECT_TRUE(player.waits_until_gone("btn_top_up.png"));

    player.tap("4局");
    player.tap("btn_sure_create.png");
    player.tap("立即购买");
    EXPECT_TRUE(player.waits_for("btn_title_prop_2.png"));
    player.tap("popus_close.png");
    player.waits(0.3);

    player.tap("16局");
    player.tap("btn_sure_create.png");
    EXPECT_TRUE(player.waits_for("元宝不足,请充值"));
    EXPECT_TRUE(player.waits_for("btn_title_ingot_2.png"));
    player.tap("popus_close.png");
    player.waits(0.3);
    EXPECT_TRUE(sandbox.private_rooms().owned_by(bob_id).empty());

    // Its low 32 bits are 0. The server knows better, and its refusal is shown.
    store().user_data.ingot = std::int64_t{1} << 32;
    player.tap("btn_sure_create.png");
    // Cut to 32 bits the amount would count as nothing and the shop would open; a request at the
    // server shows that the client compared the whole number.
    EXPECT_TRUE(player.waits_until([&] { return !sandbox.faults().received({10000, 10001}).empty(); }));
    EXPECT_FALSE(player.sees("btn_title_ingot_2.png"));
}

TEST_F(PrivateRooms, AFaultyTemplateIsReported) {
    ASSERT_TRUE(enters_lobby());
    UIPrivateRoom::ShowPrivateRoom(true, 777);
    EXPECT_TRUE(player.waits_for("对应游戏私房配置不存在！"));
    EXPECT_FALSE(player.sees("btn_sure_create.png"));

    // Here the template exists but has no types, so the popup opens and complains, and complains
    // again when a room is ordered.
    store().private_rooms.front().items.clear();
    opens_popup();
    EXPECT_TRUE(player.waits_for("创建房间配置信息错误"));
    player.tap("btn_sure_create.png");
    EXPECT_TRUE(player.waits_for("房间创建信息有误！"));
}

}  // namespace
}  // namespace test
