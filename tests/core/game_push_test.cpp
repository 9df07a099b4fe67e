/*
 * Runs the push client against a peer on the loopback address that plays the push server, and
 * checks both directions. What the client sends is taken from the peer in order and compared byte
 * for byte; what it reports lands as text in the panel's events, which take_events empties. A new
 * connection opens with three requests, registration, behavior and room, and start takes them off
 * first, or they would be read as the request under test. Time moves only where a test moves it,
 * so pauses are stepped over, not waited for.
 */
#include "core/protocol/push_commands.h"
#include "core/protocol_fixture.h"
#include "engine/base/log.h"
#include "engine/base/text.h"

namespace {

using namespace hall;
using namespace hall::push_command;
using test::gbk;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int own_id = 42;

// Notes the friend events and the notifications.
struct Panel : Ref, class_friend_callback {
    void on_back_message(int sub, const std::string& text) override { note(format("refused %d ", sub) + text); }
    void on_back_update_message(int kind) override { note(format("update %d", kind)); }
    void on_back_chat_delivered() override { note("delivered"); }
    void on_back_user_talk(const struct_friend_chat& line) override { note("talk " + line.chat); }
    void on_back_delete_user(int user_id) override { note(format("deleted %d", user_id)); }
    void on_back_status(const std::vector<int>& ids) override { note("online " + testing::PrintToString(ids)); }
    // Friend events and posted notifications go into one list, so a test also sees their order
    // relative to each other.
    void note(const std::string& event) { events.push_back(event); }

    std::vector<std::string> events;
};

class PushProtocol : public test::PeerFixture {
protected:
    PushProtocol() {
        // Gold and experience differ, so the behavior request shows which value went into which
        // field: it is expected to hold 5 as 64 bits and 6 as 32.
        store().user_data = {.user_id = own_id, .user_right = right_bit::full_version, .gold = 5, .exp = 6};
        // Members are built before this body runs, so the peer's port is known here. The entry has
        // to be in the store before the client starts.
        store().push_services = {{"127.0.0.1", peer.port()}};
        store().create_friend_table();
        push.set_friend_system_callback(&panel);
        // Each listener captures its name by value, because the loop's string is gone long before
        // a notification is posted.
        for (const std::string name : {"PUSH_NOTIE_MESSAGE", "PUSH_NOTIE_BUGLE", "PUSH_NOTIE_ACTION"}) {
            push.add_listen(
                {&panel, [this, name](const Notification& posted) { panel.note(name + " " + posted.text); }}, name);
        }
    }

    void start() {
        push.start_with_user_rights();
        for (const int sub : {ask::registration, ask::behavior, ask::room}) EXPECT_EQ(peer.next().sub, sub);
    }
    // The payload is compared whole, so the zeros that fill up a fixed text field count as much as
    // the text before them.
    void expect_request(int sub, const packet_writer& payload) {
        const auto request = peer.next();
        EXPECT_EQ(std::tuple(request.main, request.sub, request.payload),
                  std::tuple(push_command::main, sub, payload.data()));
    }
    void event(int sub, std::string_view payload = {}) { peer.send(push_command::main, sub, payload); }
    // Settles first, so that events the peer has already sent are handled before the list is
    // taken. The list is left empty for the next check.
    std::vector<std::string> take_events() {
        peer.settle();
        return std::exchange(panel.events, {});
    }

    Panel panel;
    class_game_push& push = *get_share_game_push();
    test::PacketPeer peer{test::update_clients};
};

TEST_F(PushProtocol, RegistersAndReportsTheRoomOnEveryConnection) {
    store().module_mask = 80;
    // Both keys end in the user id, 42. Their values come back in the registration's JSON: 17 as
    // the chat id, and "v 2" without its space as "v2".
    store().set_config_value("friend_chat_42", "17");
    store().set_config_value("friend_list_42", "v 2");
    host.lack("get_install_plugin");
    const auto expect_registration = [&](std::uint32_t rights) {
        packet_writer request;
        request.i32(own_id).u32(rights).i32(2).i32(1).i32(store().channel_id).i32(store().game_id).i32(store().version);
        expect_request(ask::registration, request.text(R"({"chatid":17,"module":80,"udid":"v2"})", 1024));
        expect_request(ask::behavior,
                       packet_writer().i32(1).i32(own_id).zeros(8).i64(5).zeros(28).i32(6).u32(2).zeros(28));
    };

    // The room is entered before there is a connection. The client has to remember it and report
    // it once the registration is out.
    push.enter_room(7, 101);
    push.start_with_user_rights();
    expect_registration(right_bit::full_version);
    expect_request(ask::room, packet_writer().i32(own_id).i32(7).i32(101));
    EXPECT_THAT(host.last_call("umeng_init"), ElementsAre("42", "00020000"));

    // Adding 3 sets the bits 1 and 2, and removing 1 leaves 2. The next registration has to carry
    // the outcome of both calls; one sent between them would hold 3 and fail here.
    push.add_right(3);
    push.remove_right(1);
    expect_registration(right_bit::full_version | 2);

    // A new connection forgets the added right and registers with the user's own rights again, but
    // it keeps the room and reports it without another enter_room.
    peer.hang_up();
    expect_registration(right_bit::full_version);
    expect_request(ask::room, packet_writer().i32(own_id).i32(7).i32(101));
    // Leaving is reported as a room request too, with two zeros where 7 and 101 stood.
    push.leave_room();
    expect_request(ask::room, packet_writer().i32(own_id).zeros(8));
}

TEST_F(PushProtocol, StaysAwayAfterALongAbsence) {
    start();
    store().set_config_value("push_reconnect", "0");
    peer.hang_up();
    int updates = 0;
    // The condition counts its own calls, so the pump ends after 200 tries without a connection,
    // and at once if there is one.
    peer.pump_until([&] { return peer.connected() || ++updates == 200; });
    EXPECT_FALSE(peer.connected());
    EXPECT_FALSE(push.push_friend_status());
}

// An entry without a port, or with a quoted one that reads as 0, connects nowhere: the next is tried, and a list of
// nothing else is tried a few times at once, and then after pauses.
TEST_F(PushProtocol, AServerThatCannotBeReachedLeadsToTheNextAndAllOfThemToAnEnd) {
    std::vector<std::string> lines;
    engine::set_log_sink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    // Port 0 comes first, so start can succeed only if the client goes on to the second entry by
    // itself.
    store().push_services = {{"127.0.0.1", 0}, {"127.0.0.1", peer.port()}};
    start();

    // With two dead entries, eight failures are four rounds of the list. The message must come
    // once in the 100 updates, as the steady clock stands still and the pause after it cannot end.
    store().push_services = {{"127.0.0.1", 0}, {"127.0.0.1", 0}};
    push.start_with_user_rights();
    for (int update = 0; update < 100; ++update) test::update_clients();
    // The sink writes to a local list, so it has to be taken off before that list goes out of
    // scope.
    engine::set_log_sink({});
    EXPECT_EQ(std::ranges::count(lines, "推送服务器连接失败8次，稍后重试"), 1);
    EXPECT_FALSE(push.push_friend_status());

    // A server that can be reached does not shorten the pause: however many updates run, only the
    // clock ends it.
    store().push_services = {{"127.0.0.1", peer.port()}};
    for (int update = 0; update < 100; ++update) test::update_clients();
    EXPECT_FALSE(push.push_friend_status()) << "not before the pause";
    date.steady_now += 2;
    for (const int sub : {ask::registration, ask::behavior, ask::room}) EXPECT_EQ(peer.next().sub, sub);
}

TEST_F(PushProtocol, AChatWhoseAnswerIsLostIsGivenBackAndTheNextAnswerPairsWithTheNextLine) {
    start();
    std::vector<std::string> lost;
    // The callback runs when the connection is lost before the answer. The panel hears nothing of
    // it: the events taken below hold only the refusal of the second line.
    push.push_friend_chat(9, "first", [&] { lost.emplace_back("first"); });
    expect_request(ask::chat, packet_writer().i32(0).i32(9).text("first", 1024));
    peer.hang_up();
    EXPECT_TRUE(peer.pump_until([&] { return !lost.empty(); }));
    for (const int sub : {ask::registration, ask::behavior, ask::room}) EXPECT_EQ(peer.next().sub, sub);
    EXPECT_THAT(lost, ElementsAre("first"));

    push.push_friend_chat(9, "second", [&] { lost.emplace_back("second"); });
    peer.next();
    // The fourth number is the result, and 1 refuses. Had this answer been paired with the lost
    // first line, the second would still be waiting, and the next hang-up would add it to the
    // list.
    event(heard::chatted, packet_writer().i32(0).i32(1).i32(9).i32(1).bytes(gbk("不是好友")));
    EXPECT_THAT(take_events(), ElementsAre("refused 212 不是好友"));
    peer.hang_up();
    for (const int sub : {ask::registration, ask::behavior, ask::room}) EXPECT_EQ(peer.next().sub, sub);
    EXPECT_THAT(lost, ElementsAre("first")) << "the refused line was answered";
}

TEST_F(PushProtocol, FriendRequestsAreNumbered) {
    // Without a connection the request is refused, and it uses up no number: the first one after
    // start still carries 0.
    EXPECT_FALSE(push.push_friend_delete(9));
    start();
    // The field holds 1024 bytes and ends in a zero. The two Chinese characters take 4 bytes in
    // GBK, so 1019 of the 2000 letters fit: 4 + 1019 + 1 = 1024.
    push.push_friend_apply(9, "你好" + std::string(2000, 'x'), 4);
    expect_request(ask::apply,
                   packet_writer().i32(0).i32(9).i32(4).bytes(gbk("你好") + std::string(1019, 'x')).zeros(1));
    // These 600 characters take 1200 bytes in GBK. Cutting at 1023 would split a character in two,
    // so the text stops at 1022 and two zeros follow.
    std::string wide;
    for (int count = 0; count < 600; ++count) wide += "你";
    push.push_friend_apply(9, wide, 2);
    expect_request(ask::apply, packet_writer().i32(1).i32(9).i32(2).bytes(gbk(wide).substr(0, 1022)).zeros(2));
    // The status request has no payload and takes no number, so the chat after it goes on with 2.
    push.push_friend_status();
    expect_request(ask::online, {});
    push.push_friend_chat(9, "你好");
    expect_request(ask::chat, packet_writer().i32(2).i32(9).text("你好", 1024));
    push.push_friend_agree(9, 1);
    expect_request(ask::agree, packet_writer().i32(3).i32(9).i32(1));
    push.push_friend_delete(9);
    expect_request(ask::delete_friend, packet_writer().i32(4).i32(9));
}

TEST_F(PushProtocol, NoticesAndBuglesFillABoundedList) {
    const auto bugle = [](int user_id, const std::string& text) {
        return format(R"({"userid": %d, "msg": "%s"})", user_id, class_tools::base64_encode(text).c_str());
    };
    start();
    event(heard::notice, gbk("公告"));
    event(heard::bugle, bugle(9, "喇叭"));
    // The client drops the echo of the player's own bugle, an empty one and one that cannot be
    // parsed. Its own is shown through insert_bugle_message instead, as below.
    event(heard::bugle, bugle(own_id, "echo"));
    event(heard::bugle, bugle(9, ""));
    event(heard::bugle, "not JSON");
    EXPECT_THAT(take_events(), ElementsAre("PUSH_NOTIE_MESSAGE 公告", "PUSH_NOTIE_BUGLE 喇叭"));

    // Without rights, bugles of others are hidden on both ways in, from the server and through
    // insert_bugle_message, while the player's own still shows.
    store().user_data.user_right = 0;
    event(heard::bugle, bugle(9, "hidden"));
    push.insert_bugle_message(bugle(9, "hidden"));
    push.insert_bugle_message(bugle(own_id, "own"));
    EXPECT_THAT(take_events(), ElementsAre("PUSH_NOTIE_BUGLE own"));

    // Three messages are stored by now: the notice, the first bugle and the own one. With 19 more
    // that makes 22, and the list keeps 21, so the notice has dropped out and the bugle is in
    // front.
    for (int count = 0; count < 19; ++count) event(heard::notice, "more");
    peer.settle();
    ASSERT_EQ(push.push_messages().size(), 21u);
    EXPECT_EQ(push.push_messages().front().text, "喇叭");
    EXPECT_EQ(push.push_messages().front().type, 1);
}

TEST_F(PushProtocol, GuideActionsAreAcknowledgedAndShownWithTheirModule) {
    start();
    // Both actions are acknowledged, but the guide bit is set only after the first, so only the
    // second is shown. Waiting for the acknowledgement makes sure that the first was handled
    // before the mask changes.
    for (const int push_id : {7, 8}) {
        event(heard::action, packet_writer().i32(push_id).i32(0).bytes(gbk("引导")));
        expect_request(ask::action_back, packet_writer().i32(own_id).i32(push_id).i32(0));
        store().module_mask = module_bit::guide;
    }
    EXPECT_THAT(take_events(), ElementsAre("PUSH_NOTIE_ACTION 引导"));
}

TEST_F(PushProtocol, RefusalsAndTheOnlineListReachThePanelButShortEventsDoNot) {
    start();
    // Three bytes do not even fill the first number, so none of these events may reach the panel.
    for (const int sub :
         {heard::action, heard::applied, heard::chatted, heard::friend_update, heard::agreed, heard::friend_deleted})
        event(sub, "\1\1\1");
    // The result is the fourth number for applied and chatted but the second for agreed. Of the
    // three results of 0, only the one for chatted tells the panel anything: "delivered".
    for (const int result : {0, 1}) {
        event(heard::applied, packet_writer().zeros(12).i32(result).bytes(gbk("甲")));
        event(heard::agreed, packet_writer().zeros(4).i32(result).zeros(4).bytes(gbk("乙")));
        event(heard::chatted, packet_writer().zeros(12).i32(result).bytes(gbk("丙")));
    }
    event(heard::friend_deleted, packet_writer().zeros(4).i32(1).i32(9).bytes(gbk("丁")));
    event(heard::online_begins);
    event(heard::online_friend, packet_writer().i32(5));
    event(heard::online_friend, packet_writer().i32(9));
    event(heard::online_ends);
    // An id outside a begin and an end is ignored, so the second end reports 5 and 9 again,
    // without 1.
    event(heard::online_friend, packet_writer().i32(1));
    event(heard::online_ends);
    EXPECT_THAT(take_events(), ElementsAre("delivered", "refused 202 甲", "refused 223 乙", "refused 212 丙",
                                           "refused 235 丁", "online { 5, 9 }", "online { 5, 9 }"));
}

TEST_F(PushProtocol, FriendUpdatesWaitForAPanelAndComeOnePerUpdate) {
    start();
    // With no panel set, both updates have to be kept. Each later call of update then hands over
    // one, in the order of arrival.
    push.withdraw_callback(&panel);
    for (const int kind : {2, 0}) event(heard::friend_update, packet_writer().i32(kind));
    EXPECT_THAT(take_events(), IsEmpty());
    push.set_friend_system_callback(&panel);
    push.update();
    EXPECT_THAT(panel.events, ElementsAre("update 2"));
    push.update();
    EXPECT_THAT(panel.events, ElementsAre("update 2", "update 0"));
}

TEST_F(PushProtocol, ConfirmedChatsAndDeletionsChangeTheDatabase) {
    std::vector<struct_friend_data> friends;
    std::vector<struct_friend_chat> lines;
    std::vector<struct_friend_dialogue> dialogues;
    const auto read_rows = [&] {
        lines.clear();
        dialogues.clear();
        store().select_friend_chat(lines, 9);
        store().select_friend_dialogue(dialogues);
    };
    store().update_friend_list({.userid = 9, .intimacy = 3});
    start();

    // Confirms chat 77 with friend 9; the last number, 0, is the result. The context is one
    // character as URL-encoded GBK, and the panel receives it encoded anew by url_encode.
    const auto confirm = [&] {
        event(heard::chatted,
              packet_writer().i32(0).i32(77).i32(9).i32(0).bytes(R"({"context": "%C4%E3", "action": "open"})"));
    };
    confirm();
    confirm();  // finds the line stored, as after a fetch that overtook it
    EXPECT_THAT(take_events(), ElementsAre("delivered", "talk " + class_tools::url_encode("你"), "delivered"));
    read_rows();
    store().select_friend_list(friends);
    // The repeated confirmation has added no row and raised the intimacy only once, from 3 to 4.
    // The sizes are asserted first because the lines below index into the lists.
    ASSERT_EQ(std::tuple(friends.size(), lines.size(), dialogues.size()), std::tuple(1u, 1u, 1u));
    EXPECT_EQ(std::tuple(lines[0].chatid, lines[0].task, lines[0].deadline), std::tuple(77, "open", date.now));
    EXPECT_EQ(friends[0].intimacy, 4);

    // Here the second number is the result, and 0 confirms. The friend then goes from the cache
    // along with the stored lines and the dialogue.
    event(heard::friend_deleted, packet_writer().i32(0).i32(0).i32(9));
    EXPECT_THAT(take_events(), ElementsAre("deleted 9"));
    read_rows();
    EXPECT_TRUE(store().friend_cache.empty() && lines.empty() && dialogues.empty());
}

}  // namespace
