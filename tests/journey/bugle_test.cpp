/*
 * Plays the sending and receiving of bugle messages, which cost a prop, through the real screens
 * against the sandbox. A message typed in the dialog goes out as a use_prop request, is charged in
 * the sandbox's ledger and comes back as a push that scrolls through a strip. The tests look at
 * each of these stations: the screen, the last request received, the ledger and a second player
 * who listens. The expected balances follow from the starting stock, where ann has two big and
 * three small bugles and bob has no big one.
 */
#include "core/store/global_data.h"
#include "core/tools/json.h"
#include "core/tools/tools.h"
#include "engine/base/text.h"
#include "engine/widgets/layout.h"
#include "journey/steps.h"
#include "support/game_journey.h"
#include "support/remote_player.h"
#include "support/script_checks.h"

namespace test {
namespace {

using hall::class_tools, hall::json_value;
namespace fund_id = hall::fund_id;

// Targets are found by picture or by shown text. The second is the placeholder of the input box,
// so seeing it also proves that the box is empty.
constexpr auto strip = "bugle_pen.png", empty_box = "请输入需要发送的内容", send_button = "btn/btn_send.png";
constexpr int bugle_push = 104;

class Bugle : public GameJourney {
protected:
    // The box is found by the text it shows at the moment. After a failed send it still holds the
    // old message, so the caller must name a piece of that instead of relying on the placeholder.
    void send(const std::string& text, const std::string& in_place_of = empty_box) {
        player.type(in_place_of, text);
        player.tap(send_button);
    }

    // Takes the newest request, so at least one must have arrived. Call it only after the screen
    // has confirmed the send.
    std::string last_envelope() { return sandbox.faults().received(use_prop).back().query.at("param"); }

    // Returns the first bugle push still waiting for this listener, with its message decoded from
    // base64.
    static std::string heard_by(RemotePlayer& listener) {
        const auto record = json_value::parse(listener.push.wait_for(8000, bugle_push).c_str());
        return class_tools::base64_decode(record["msg"].str());
    }

    const Target use_prop = Target::url(hall::url_id::use_prop);
};

TEST_F(Bugle, WithoutThePropLeadsToTheShop) {
    ASSERT_TRUE(enters_lobby("bob"));
    player.tap(strip);
    // Sending with an empty box is answered with a request for text, before the missing prop is
    // mentioned.
    player.tap(send_button);
    EXPECT_TRUE(player.waits_for("请先输入发送的信息"));
    send("有人吗");
    ASSERT_TRUE(player.waits_for("你没有【大喇叭】道具，是否立即购买？"));
    player.tap("立即购买");
    EXPECT_TRUE(player.waits_for("5元宝"));
    // The shop is offered without asking the service: no use_prop request has gone out.
    EXPECT_TRUE(sandbox.faults().received(use_prop).empty());
}

TEST_F(Bugle, ReachesTheOtherPlayerAndCostsOneProp) {
    // The listener is set up before anything is sent, so that the push has somewhere to go.
    RemotePlayer bob(sandbox, bob_id);
    ASSERT_TRUE(enters_lobby("ann"));
    player.tap(strip);
    ASSERT_TRUE(player.waits_for("大喇叭(2)"));
    sandbox.push().send_notice(ann_id,
                               "今晚20:00开启<color value=0xffe03020>双倍金币<color value=0xffae7756>活动，不见不散！");
    sandbox.push().send_bugle(ann_id, tester_id,
                              "[测试员]说:刚在大师场连赢五局，手气正旺，还有哪位高手敢来三号桌和我一较高下？");
    ASSERT_TRUE(player.waits_for("[测试员]说:刚在大师场连赢五局，手气正旺，还有哪位高手敢来三号桌和我一较高下？"));

    send("新手场 三缺一，快来~~~");
    EXPECT_TRUE(player.waits_for("大喇叭(1)"));
    // The space typed in the message is gone and the sender's name has been put in front.
    EXPECT_EQ(heard_by(bob), "[小安]说:新手场三缺一，快来~~~");
    // The sender must see the message once, not once for the reply and again for the push.
    EXPECT_EQ(player.find_all("[小安]说:新手场三缺一，快来~~~").size(), 1u);
    EXPECT_TRUE(player.sees(empty_box));
    EXPECT_EQ(sandbox.ledger().balance(ann_id, fund_id::big_bugle), 1);
    player.saves_screen("bugle");

    const auto& ann = store().user_data;
    // The record is compared byte for byte, including key order, three-space indentation and the
    // space before each colon.
    const auto record = engine::format(
        "{\n   \"faceid\" : %d,\n   \"msg\" : \"%s\",\n   \"sex\" : %d,\n   \"userid\" : 100002,\n   \"vipid\" : "
        "%d\n}\n",
        ann.face_id, class_tools::base64_encode("[小安]说:新手场三缺一，快来~~~").c_str(), ann.face_sex, ann.vipid);
    // Base64 is applied twice: to the message inside the record, then to the whole record inside
    // the envelope. The backslashes before the quotes are really sent, as the raw string shows.
    EXPECT_EQ(last_envelope(), R"({\"msg\":\")" + class_tools::base64_encode(record) + R"(\"})");
}

TEST_F(Bugle, SentTwiceWhileTheServiceIsSlowCostsOneProp) {
    ASSERT_TRUE(enters_lobby("ann"));
    player.tap(strip);
    ASSERT_TRUE(player.waits_for("大喇叭(2)"));
    player.type(empty_box, "三缺一");
    // The second request to send comes while the first is still unanswered. Only one may be
    // charged, so the stock goes from 2 to 1.
    asks_twice_while_slow(player, sandbox, hall::url_id::use_prop, [this] { player.tap(send_button); });
    EXPECT_TRUE(player.waits_for("大喇叭(1)"));
    EXPECT_EQ(sandbox.ledger().balance(ann_id, fund_id::big_bugle), 1);
}

TEST_F(Bugle, OfAnotherPlayerScrollsThroughTheStripInTurn) {
    RemotePlayer ann(sandbox, ann_id);
    ASSERT_TRUE(enters_lobby("bob"));
    ASSERT_TRUE(player.waits_for("欢迎来到游戏大厅，祝您游戏愉快！"));
    // The first line holds broken colour tags and bytes that are not UTF-8. The ordinary line
    // after it must still get its turn.
    for (const auto* line : {"<color value=0xff00\xff\xfe<color value=0xffff0000>", "[小安]说:晚上一起玩"}) {
        const auto record = json_value::object({{"msg", class_tools::base64_encode(line)}}).styled();
        const auto envelope = R"({\"msg\":\")" + class_tools::base64_encode(record) + R"(\"})";
        ASSERT_EQ(ann.call(hall::url_id::use_prop, {{"PROPID", "1005"}, {"PARAM", envelope}})["rescode"], 1);
    }
    EXPECT_FALSE(player.sees("晚上一起玩"));
    ASSERT_TRUE(player.waits_for("[小安]说:晚上一起玩"));
    auto* line = player.find("晚上一起玩");
    const float before = line->getWorldBounds().x;
    player.waits(2);
    // The strip moves left by 300 units in two seconds, that is 150 a second, with 5 units allowed
    // for frame timing.
    EXPECT_NEAR(before - line->getWorldBounds().x, 300, 5);
    player.saves_screen("bugle_strip");

    // Ten more seconds let the text run out on the left. In the lobby the strip itself stays when
    // it has nothing to show.
    player.waits(10);
    EXPECT_FALSE(player.sees("晚上一起玩"));
    EXPECT_TRUE(player.sees(strip));
}

TEST_F(Bugle, KeepsTheTextUntilItIsSent) {
    ASSERT_TRUE(enters_lobby("ann"));
    player.tap(strip);
    send(std::string(400, 'x'));
    EXPECT_TRUE(player.waits_for("你发送的消息过长"));

    // The ledger is emptied behind the client's back. The client still believes it has two, so it
    // sends the request and the refusal comes from the service.
    sandbox.ledger().add(ann_id, fund_id::big_bugle, -2);
    // The refused long message is still in the box, so the box is found by a piece of it.
    send("还在吗", "xxxx");
    EXPECT_TRUE(player.waits_for("道具数量不足(3)"));
    sandbox.faults().add(use_prop, Fault::reply(500), 1);
    player.tap(send_button);
    EXPECT_TRUE(player.sees("还在吗"));
    // The reply carries the code of a success but an empty message. It is shown as a failure, with
    // the code in brackets, and the text stays in the box.
    sandbox.faults().add(use_prop, Fault::reply(200, R"({"rescode": 1, "resmsg": "忙", "resdata": {"msg": ""}})"), 1);
    player.tap(send_button);
    EXPECT_TRUE(player.waits_for("忙(1)"));
    EXPECT_TRUE(player.sees("还在吗"));

    // With the stock at 0, the privilege alone lets both of the following messages through, and
    // the count stays at 0.
    sandbox.ledger().extend_status(ann_id, fund_id::big_bugle_right, 1);
    player.tap(send_button);
    EXPECT_TRUE(player.waits_for("大喇叭(0)"));
    // The send before this one succeeded and emptied the box, so the placeholder is the right
    // target again.
    send("凭特权再发一条");
    EXPECT_TRUE(player.waits_for("[小安]说:凭特权再发一条"));
}

TEST_F(Bugle, ASmallOneNamesTheRoomAndTheGamesStripComesAndGoes) {
    RemotePlayer bob(sandbox, bob_id);
    ASSERT_TRUE(enters_lobby("ann"));
    ASSERT_TRUE(takes_seat());
    EXPECT_FALSE(player.sees(strip));
    player.tap("twenty_one/btn_chat.png");
    player.tap("btn_bugle_0.png");
    player.tap("btn_big_bugle_1.png");
    player.saves_screen("bugle_kinds");
    player.tap("小喇叭(3)");
    send("本场的朋友好");
    ASSERT_TRUE(player.waits_for(strip));
    // The location stands beside the encoded record in the envelope, not inside it.
    EXPECT_TRUE(last_envelope().ends_with(R"(\",\"locationid\":101101})"));
    EXPECT_EQ(sandbox.ledger().balance(ann_id, fund_id::small_bugle), 2);
    // Bob is in the lobby and must not hear the small bugle. Had it reached him, it would have
    // been waiting first and heard_by would have returned it instead of this one.
    sandbox.push().send_bugle(bob_id, tester_id, "the first that the lobby hears");
    EXPECT_EQ(heard_by(bob), "the first that the lobby hears");
    player.tap("popus_close.png");
    player.waits(2);
    player.saves_screen("bugle_in_game");

    player.tap(strip);
    player.tap("btn_chat_0.png");
    EXPECT_TRUE(player.waits_for("chat_useful.png"));
    player.tap("popus_close.png");
    // Inside a game the strip vanishes once its text has run through, unlike in the lobby.
    EXPECT_TRUE(player.waits_until_gone(strip));

    // From here the script decides the strip's place and makes it deaf to touches, so the tap
    // below must not open the dialog.
    run_lua(R"(set_bugle_custom('{"width": 400, "height": 40, "x": 300, "y": 500, "bool_touch": false}'))");
    sandbox.push().send_notice(ann_id, "服务器将于凌晨维护");
    player.tap(strip);
    player.waits(0.3);
    EXPECT_FALSE(player.sees(send_button));
    EXPECT_EQ(store().get_current_game_bugle()->getWorldBounds(), (engine::Rect{300, 500, 400, 40}));
    // The script can still open the dialog itself while touches on the strip are off.
    run_lua("show_bugle_send()");
    EXPECT_TRUE(player.waits_for("tag_system.png"));
}

TEST_F(Bugle, IsSentFromThePropBag) {
    ASSERT_TRUE(enters_lobby("ann"));
    player.tap("scene_room_new/btn_head.png");
    player.tap("btn_my_prop_1.png");
    player.tap("大喇叭");
    player.tap("btn_type_3.png");
    send("大家好");
    EXPECT_TRUE(player.waits_for("大喇叭(1)"));
}

TEST_F(Bugle, ThePlaygroundHasAStripAndBothKinds) {
    ASSERT_TRUE(enters_lobby("ann"));
    player.tap("logo_101.png");
    player.waits(1);
    player.saves_screen("bugle_room_list");
    // The taps depend on each other: the room leads to the download offer, and that to the
    // upgrade, before the tables appear.
    for (const auto* step : {"高手对战场", "立即下载", "立即升级"}) player.tap(step);
    ASSERT_TRUE(player.waits_for("ui_chair_sit_down.png"));
    player.tap(strip);
    player.tap("btn_big_bugle_1.png");
    player.tap("小喇叭(3)");
    send("二号桌缺人");
    ASSERT_TRUE(player.waits_for("tag_player.png"));
    // The dialog is closed first, so that the message is looked for on the playground itself.
    player.tap("popus_close.png");
    player.waits(2);
    EXPECT_TRUE(player.sees("[小安]说:二号桌缺人"));
    player.saves_screen("bugle_playground");
}

}  // namespace
}  // namespace test
