#include "engine/base/text.h"
#include "game/room/room_protocol.h"
#include "room_fixture.h"

namespace test {
namespace {

class GameRoom : public RoomFixture {
protected:
    void enter_playground(std::initializer_list<RoomUser> users) {
        record.room_kind = room_bit::playground;
        enter(users);
    }

    Notes deliveries(int updates = 20) {
        for (int i = 0; i < updates; ++i) room().update();
        return take_notes();
    }
};

TEST_F(GameRoom, LogsOnWithTheSessionAndKeepsTheFriendField) {
    store().user_data.password_md5 = std::string(32, 'p');
    store().user_data.session = std::string(40, 's');
    const auto logon = [](int friend_field) {
        packet_writer bytes;
        bytes.i32(friend_field).i32(0).i32(me).bytes(std::string(32, 'p')).u8(0).bytes(std::string(32, 's')).zeros(3);
        bytes.i32(2).i32(store().get_area_id()).i32(store().get_channel_id()).i32(store().get_kind_id());
        return bytes.i32(store().get_version()).data();
    };
    EXPECT_EQ(connect(), logon(0));
    room().init_game_room_with_friend_field({}, record, "123456");
    EXPECT_EQ(expect_sent(room_main::logon, room_logon::request), logon(123456));
    EXPECT_EQ(connect(), logon(123456));
    EXPECT_EQ(player.logged("ssss") + player.logged("pppp"), 0);
}

TEST_F(GameRoom, RoutesReplaceTheRoomsAddress) {
    record.address = "\"";
    store().routes.assign(9, "127.0.0.2");
    store().routes[0] = store().routes[8] = "127.0.0.1";  // eight of the nine include one of these
    EXPECT_EQ(connect().size(), 100u);
}

TEST_F(GameRoom, EveryFailureOfAnEntryReachesTheLobby) {
    connect();
    peer.send(1, 101, packet_writer().i32(301202).bytes(gbk("还在房间")));
    EXPECT_TRUE(peer.pump_until([&] { return !peer.connected(); }));
    EXPECT_THAT(take_notes(), ElementsAre("start", "finish 2 还在房间(301202) 301202"));

    connect();
    says(room_main::user, room_user::sit_refused, gbk("没有座位"));
    peer.hang_up();
    peer.pump_until([&] { return notes.size() == 3; });
    EXPECT_THAT(take_notes(), ElementsAre("start", "finish 3 没有座位 0", "finish 1 连接游戏服务失败...(6) 6"));

    peer.stop_listening();
    room().init_game_room({}, record);
    peer.pump_until([&] { return notes.size() == 2; });
    room().init_game_room({}, {.address = "\""});
    peer.pump_until([&] { return notes.size() == 4; });  // as any other connect, at an update
    EXPECT_THAT(
        notes, ElementsAre("start", "finish 1 连接游戏服务失败...(3) 3", "start", "finish 1 连接游戏服务失败...(1) 1"));
}

TEST_F(GameRoom, OnlyAPlaygroundRoomWithoutQuickGameLetsThePlayerChoose) {
    for (const auto& [kind, quick] : {std::pair{0, "0"}, {0, "1"}, {room_bit::playground, "1"}}) {
        record.room_kind = kind;
        store().set_config_value("quick_game", quick);
        enter({{me}, {8}});
        EXPECT_EQ(expect_sent(room_main::user, room_user::sit_down),
                  packet_writer().u16(0xffff).u16(0xffff).zeros(3).data());
        EXPECT_EQ(room().select_user_data(8) != nullptr, kind != 0);
    }
    says(room_main::user, room_user::status, RoomUser{me, 1, 0, 2}.status_message());
    EXPECT_THAT(notes, ElementsAre("finish 0  0"));
    EXPECT_EQ(store().get_curr_scene(), scene_id::game);
    EXPECT_EQ(store().get_config_value("last_game_location"), "301102");
}

// The lobby waits for the seat: another player's status is no answer, and a room that gives none is taken for lost.
TEST_F(GameRoom, ASeatThatIsNeverGivenEndsTheEntry) {
    enter({{me}, {8}});
    expect_sent(room_main::user, room_user::sit_down);
    says(room_main::user, room_user::status, RoomUser{8, 1, 0, 2}.status_message());
    player.waits(15);
    EXPECT_THAT(deliveries(1),
                ElementsAre(hall::format("finish %d 连接游戏服务失败...(7) 7", room_result::connect_failed)));
}

TEST_F(GameRoom, FillsThePlaygroundAndKeepsItCurrent) {
    record.room_kind = room_bit::playground;
    connect();
    peer.send(2, 100, RoomUser{9, 1, 2, 2}.enter_message());  // before there are tables
    describe_room({{me}, {8, 60000, 0, 2}});
    peer.send(3, 105, packet_writer().zeros(4).bytes(gbk("规则")));
    peer.send(4, 100, packet_writer().u16(3).zeros(2).u8(1).u8(0).zeros(6).u8(0).u8(1).zeros(6 + 8));
    says(room_main::logon, room_logon::finished);
    EXPECT_THAT(take_notes(), ElementsAre("start", "tables 2 4", "rule 规则", "player 7", "player 8", "player 9",
                                          "table 0 0 1", "table 1 1 0"));

    for (const RoomUser& user :
         {RoomUser{9, 0, 1, 2}, {9, 0, 1, 3}, {9, 0, 1, 0}, {8, 0xffff, 0xffff, 1}, {99, 0, 0, 2}}) {
        peer.send(2, 101, user.status_message());
    }
    peer.send(2, 102, RoomUser{.id = 8, .gold = 5'000'000'000}.score_message());
    peer.send(4, 101, packet_writer().u16(2).u8(1).u8(1).zeros(4));
    peer.send(4, 101, packet_writer().u16(1).u8(0).u8(1).zeros(4));
    peer.send(2, 103, packet_writer().text(gbk("金币太多"), 256).u16(2));
    says(room_main::system, room_system::message, system_message(0x1000, "关闭"));
    EXPECT_THAT(take_notes(), ElementsAre("seat 9 1 2 1", "seat 9 0 1 2", "seat 9 0 1 3", "seat 9 0 1 1",
                                          "score 8 5000000000", "table 1 0 1", "event 3 金币太多 2", "event 6 关闭 0"));
    EXPECT_FALSE(room().select_user_data(9));

    peer.hang_up();
    peer.pump_until([&] { return !notes.empty(); });
    EXPECT_THAT(notes, ElementsAre("event 5  6"));
}

// The playground and the game hear of a move whether a status or a second announcement tells it.
TEST_F(GameRoom, AUserAnnouncedAgainLeavesTheOldChair) {
    record.room_kind = room_bit::playground;
    enter({{me, 0, 1, 2}, {9, 0, 2, 2}, {8, 1, 0, 2}});
    room().set_game_frame_callback(screen.get());
    room().set_game_playground_callback(screen.get());
    deliveries();

    const std::pair<RoomUser, Notes> announcements[] = {
        {{9, 0, 2, 2}, {"player 9", "channel 3 1"}},
        {{9, 1, 1, 2}, {"seat 9 0 2 1", "player 9", "channel 3 2"}},
        {{8, 0, 3, 2}, {"seat 8 1 0 1", "player 8", "channel 3 1"}},
        {{8}, {"seat 8 0 3 1", "channel 3 2"}},
    };
    for (const auto& [user, heard] : announcements) {
        SCOPED_TRACE(user.id);
        peer.send(2, 100, user.enter_message());
        peer.settle();
        EXPECT_EQ(deliveries(), heard);
    }
    says(room_main::user, room_user::status, RoomUser{9}.status_message());
    EXPECT_THAT(take_notes(), ElementsAre("seat 9 1 1 1"));
}

TEST_F(GameRoom, TheBankCarriesWholeAmountsAndDropsHalfAnAnswer) {
    enter_playground({{me}});
    room().query_gold();
    EXPECT_EQ(expect_sent(room_main::user, room_user::bank_query), "");
    room().access_gold(1, 5'000'000'000);
    EXPECT_EQ(expect_sent(room_main::user, room_user::bank_access),
              packet_writer().u16(0).u16(1).u32(0).i64(5'000'000'000).data());

    const auto amounts = packet_writer().i64(5'000'000'000).i64(20).data();
    peer.send(2, 304, amounts);
    peer.send(2, 301, amounts.substr(0, 15));
    peer.send(2, 304, packet_writer().bytes(amounts).i32(100));
    peer.send(2, 301, amounts + gbk("成功"));
    says(room_main::user, room_user::bank_refused, packet_writer().i32(3).zeros(4).bytes(gbk("不足")));
    EXPECT_THAT(notes, ElementsAre("bank 5000000000 20 100", "moved 5000000000 20 成功", "refused 3 不足"));
}

TEST_F(GameRoom, OnlyForbiddenLengthsCloseTheConnection) {
    const auto zeros = [](std::size_t size) { return std::string(size, '\0'); };
    const packet forbidden[] = {{2, 100, zeros(247)},
                                {2, 101, zeros(11)},
                                {2, 102, zeros(135)},
                                {2, 203, zeros(7)},
                                {2, 310, zeros(23)},
                                {2, 312, zeros(1049)},
                                {3, 100, zeros(7)},
                                {4, 100, zeros(3)},
                                {4, 100, zeros(12)},
                                {3, 105, zeros(1029)},
                                {4, 101, zeros(7)},
                                {10, 100, zeros(4)},
                                {10, 100, system_message(1, "a") + "b"}};
    for (const auto& [main, sub, payload] : forbidden) {
        connect();
        peer.send(main, sub, payload);
        ASSERT_TRUE(peer.pump_until([&] { return !peer.connected(); })) << main << '/' << sub;
        EXPECT_THAT(take_notes(), ElementsAre("start", "finish 1 连接游戏服务失败...(6) 6"));
    }

    enter_playground({{me}});
    const packet harmless[] = {{1, 100, "\x01"},
                               {2, 103},
                               {2, 105},
                               {2, 105, "{"},
                               {2, 301},
                               {2, 302},
                               {2, 304},
                               {2, 305},
                               {2, 200},
                               {3, 105},
                               {10, 101},
                               {4, 100, zeros(4)},
                               {2, 312, packet_writer().i32(me).u8(1).data()},
                               {77, 1}};
    for (const auto& [main, sub, payload] : harmless) peer.send(main, sub, payload);
    peer.settle();
    EXPECT_THAT(notes, ElementsAre("event 3  0", "refused 0 "));
    EXPECT_TRUE(room().sit_down(1, 2));
    EXPECT_EQ(expect_sent(room_main::user, room_user::sit_down), packet_writer().u16(1).u16(2).zeros(3).data());
    EXPECT_EQ(store().user_data.red_packet, 0);
}

TEST_F(GameRoom, RepliesBeforeThePlayersOwnRecordAreIgnored) {
    enter({{8}});
    peer.send(2, 101, RoomUser{8, 0, 0, 2}.status_message());
    peer.send(2, 102, RoomUser{8}.score_message());
    peer.send(4, 101, std::string(8, '\0'));
    says(room_main::user, room_user::sit_again);
    EXPECT_FALSE(room().sit_down() || room().sit_down(0, 0) || room().select_user_data(8)->has_table());
    EXPECT_EQ(store().get_curr_scene(), scene_id::lobby);
}

TEST(RoomUserRecord, TheNicknameIsTheFirstDescriptorThatFits) {
    const auto name = [](const std::string& text) { return RoomUser::descriptor(10, text); };
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {name(std::string(33, 'x')) + RoomUser::descriptor(3, "y") + name("ann") + name("bob"), "ann"},
        {name(std::string(32, 'x')), std::string(32, 'x')},
        {name(std::string("a\0b", 3)), "a"},
        {RoomUser::descriptor(0, "") + name("ann"), ""},
        {name("ann").substr(0, 6), ""}};
    for (const auto& [descriptors, nickname] : cases) {
        EXPECT_EQ(read_room_user(packet_reader(RoomUser{}.bare_record() + descriptors))->nickname, nickname);
    }
}

TEST_F(GameRoom, TheOwnScorePropsAndRedPacketsReachTheStore) {
    enter_playground({{me}, {8}});
    store().set_prop_count_by_id(1004, 1);
    peer.send(2, 102, RoomUser{.id = me, .gold = 5'000'000'000}.score_message());
    peer.send(2, 102, RoomUser{.id = 8, .gold = 1}.score_message());
    peer.send(2, 105, R"({"userid":7,"prop":[{"id":1005,"cnt":3}],"status":[{"id":1007,"time":4000000000}]})");
    peer.send(2, 105, R"({"userid":8})");
    peer.send(2, 312, packet_writer().i32(8).i32(5));
    says(room_main::user, room_user::red_packet_received, packet_writer().i32(me).i32(30));
    for (const int taken : {0, -100})
        says(room_main::user, room_user::red_packet_received, packet_writer().i32(me).i32(taken));

    const auto& own = store().user_data;
    EXPECT_EQ(std::tie(own.gold, own.body_gold, own.charm, own.praise, own.red_packet),
              std::tuple(5'000'000'000, 5'000'000'000, 12, 13, 30));
    EXPECT_THAT(store().prop_counts, ElementsAre(std::pair(1005, 3)));
    EXPECT_THAT(store().status_times, ElementsAre(std::pair(1007, 4'000'000'000)));
}

TEST_F(GameRoom, InARedPacketRoomAScoreIsBeansEvenWhenItEqualsTheGold) {
    record.room_mode = room_modes::red_packet;
    store().user_data.gold = 500;
    enter_playground({{me}});
    for (const int beans : {40, 500}) {
        says(room_main::user, room_user::score, RoomUser{.id = me, .gold = beans}.score_message());
        EXPECT_EQ(store().user_data.beans, beans);
        EXPECT_EQ(store().user_data.gold, 500);
    }
}

TEST_F(GameRoom, TheRelayIsFirstInFirstOutAndWaitsForEveryRestore) {
    enter({{9, 0, 2, 2}, {me, 0, 1, 2}, {8, 1, 0, 2}});
    peer.send(100, 1);
    says(room_main::system, room_system::message, system_message(1, "a"));
    room().pause_message();
    room().set_game_frame_callback(screen.get());
    EXPECT_THAT(deliveries(3), ElementsAre("channel 1 2", "channel 4 3", "channel 2 1"));
    EXPECT_EQ(screen->last_payload, packet_writer().i32(me).u16(0).u16(1).u16(game_id).u16(102).u16(5).u16(4).data());

    EXPECT_EQ(room().restore_message(), 0);
    EXPECT_EQ(room().pause_message(), 1);
    EXPECT_EQ(room().pause_message(), 2);
    EXPECT_EQ(room().restore_message(), 1);
    EXPECT_THAT(deliveries(), IsEmpty());
    room().restore_message();
    EXPECT_THAT(deliveries(), ElementsAre("channel 3 1", "channel 3 1", "channel 4 1"));

    player.sets_date(1'700'000'000);
    says(room_main::user, room_user::red_packet_state, std::string(28, 'x'));
    packet_reader state(screen->last_payload);
    EXPECT_EQ(state.bytes(20), std::string(20, 'x'));
    EXPECT_NEAR(state.u32(), 1'700'000'000, 5);
    EXPECT_EQ(state.rest(), "xxxx");
}

TEST_F(GameRoom, AFrameMayEmptyAndRefillTheRelayWhileItIsCalled) {
    enter({{me, 0, 1, 2}});
    says(room_main::game, 1, "first");
    room().set_game_frame_callback(screen.get());
    screen->during_delivery = [this] {
        room().sit_down(1, 1);
        room().set_game_frame_callback(screen.get());
    };
    EXPECT_THAT(deliveries(1), ElementsAre("channel 1 2"));
    EXPECT_EQ(screen->last_payload.substr(4), "first");
    screen->during_delivery = nullptr;
    EXPECT_THAT(deliveries(), ElementsAre("channel 2 1", "channel 3 1", "channel 4 1"));
}

}  // namespace
}  // namespace test
