// The auxiliary protocol byte by byte, and replies that are wrong.
#include <climits>

#include "core/protocol/auxi_commands.h"
#include "core/protocol_fixture.h"

namespace {

using namespace hall;
using namespace hall::auxi_command;
using test::gbk;
using Result = test::ResultScreen::Result;

class AuxiProtocol : public test::PeerFixture {
protected:
    AuxiProtocol() {
        store().user_data = {.user_id = 42, .session = "session"};
        store().set_lobby_address("127.0.0.1", peer.port() - 1);
        auxi.init_auxi_lobby(&screen);
    }

    void expect_request(int sub, const packet_writer& rest) {
        const auto request = peer.next();
        EXPECT_EQ(std::tuple(request.main, request.sub), std::tuple(auxi_command::main, sub));
        EXPECT_EQ(request.payload, base_request().bytes(rest).data());
    }
    Result only_result() {
        EXPECT_TRUE(peer.pump_until([&] { return !screen.results.empty() && !peer.connected(); }));
        EXPECT_EQ(screen.results.size(), 1u);
        return std::exchange(screen.results, {}).at(0);
    }
    Result result_of(int sub, std::string_view reply) {
        auxi.select_private_room();
        peer.next();
        peer.send(auxi_command::main, sub, reply);
        return only_result();
    }

    test::ResultScreen screen;
    class_game_auxi& auxi = *get_share_game_auxi();
    test::PacketPeer peer{test::update_clients};
};

TEST_F(AuxiProtocol, RequestsHaveTheirLayoutsAndOnlyTheLastIsAnswered) {
    const auto player = [] { return packet_writer().i32(42).text("session", 33); };
    auxi.create_private_room(1, 2, 3);
    expect_request(ask::create, player().text(host.device_id, 33).i32(1).i32(3).i32(2).zeros(1));
    peer.send(auxi_command::main, answer::created, packet_writer().i32(7).i32(301).text("012347", 7));
    EXPECT_EQ(only_result(), Result(1, ""));
    auxi.enter_private_room("12345678901234567890");
    expect_request(ask::enter, packet_writer().bytes("12345678901").zeros(1));
    auxi.select_private_room();
    expect_request(ask::query, player());
    peer.send(auxi_command::main, answer::listed);
    auxi.dismiss_private_room("123456");
    expect_request(ask::dismiss, player().text("123456", 12));
    peer.send(auxi_command::main, answer::dismissed, packet_writer().i32(0));
    EXPECT_EQ(only_result(), Result(3, ""));
}

TEST_F(AuxiProtocol, RefusalsAndFailuresHaveTheirTypes) {
    for (const auto& [sub, type] : {std::pair{answer::create_refused, 2},
                                    {answer::dismiss_refused, 4},
                                    {answer::enter_refused, 6},
                                    {answer::query_refused, 8}}) {
        EXPECT_EQ(result_of(sub, packet_writer().i32(1).bytes(gbk("不行"))), Result(type, "不行"));
    }
    constexpr int unknown_answer = answer::query_refused + 1;
    for (const auto& [sub, size] : {std::pair{answer::created, 7},
                                    {answer::create_refused, 3},
                                    {answer::dismissed, 3},
                                    {answer::found, 59},
                                    {unknown_answer, 100}}) {
        EXPECT_EQ(result_of(sub, std::string(size, 'x')), Result(-1, "好友房失败...")) << sub;
    }
    EXPECT_EQ(auxi.m_room_kind_id, 0);

    auxi.select_private_room();
    peer.next();
    date.steady_now += reply_wait::usual_seconds;
    EXPECT_EQ(only_result(), Result(-1, "7")) << "no answer";

    peer.stop_listening();
    auxi.create_private_room(1, 2, 3);
    EXPECT_EQ(only_result(), Result(-1, "3"));
}

// A room costs room cards: while one is being made, nothing cuts its connection off, and its result reaches its asker.
TEST_F(AuxiProtocol, ARoomBeingMadeRefusesEveryOtherRequestUntilItsResult) {
    test::ResultScreen other;
    const auto others_refused = [&] {
        auxi.init_auxi_lobby(&other);
        auxi.create_private_room(1, 2, 3);
        auxi.select_private_room();
        auxi.enter_private_room("012347");
        auxi.dismiss_private_room("012347");
        const Result refused(-1, request_under_way_text);
        return std::exchange(other.results, {}) == std::vector{refused, refused, refused, refused};
    };

    auxi.create_private_room(1, 2, 3);
    EXPECT_TRUE(others_refused()) << "while connecting";
    EXPECT_EQ(peer.next().sub, ask::create);
    EXPECT_TRUE(others_refused()) << "while awaiting the answer";
    peer.send(auxi_command::main, answer::created, packet_writer().i32(7).i32(301).text("012347", 7));
    EXPECT_EQ(only_result(), Result(1, ""));
    EXPECT_EQ(auxi.m_room_code, "012347");

    // Its deadline frees the purpose, as does a failure to connect.
    auxi.init_auxi_lobby(&screen);
    auxi.create_private_room(1, 2, 3);
    peer.next();
    date.steady_now += reply_wait::usual_seconds;
    EXPECT_EQ(only_result(), Result(-1, "7"));
    auxi.select_private_room();
    EXPECT_EQ(peer.next().sub, ask::query);
    peer.send(auxi_command::main, answer::listed);
    EXPECT_EQ(only_result(), Result(7, ""));
    EXPECT_TRUE(other.results.empty());

    peer.stop_listening();
    auxi.create_private_room(1, 2, 3);
    EXPECT_EQ(only_result(), Result(-1, "3"));
    auxi.select_private_room();
    EXPECT_EQ(only_result(), Result(-1, "3"));
}

TEST_F(AuxiProtocol, NamesAreCutBetweenCharacters) {
    const auto name = gbk("一二三四五六七八九十百千万亿甲乙");  // fills its field, with no NUL
    EXPECT_EQ(result_of(answer::found, packet_writer().i32(0).bytes(name).i32(7).i32(301).zeros(16).bytes(name)).first,
              5);
    EXPECT_EQ(auxi.m_enter_private_data.owner_name, name.substr(0, 30));
    EXPECT_EQ(auxi.m_enter_private_data.base_text, "一二三四五六七八九十");
    EXPECT_EQ(std::tuple(auxi.m_room_kind_id, auxi.m_room_server_id), std::tuple(7, 301));

    const auto record = packet_writer().text("123456", 12).i32(7).zeros(8).i32(8).i32(2).zeros(4).bytes(name).data();
    EXPECT_EQ(result_of(answer::listed, record + record).first, 7);
    ASSERT_EQ(auxi.m_select_private_data.size(), 2u);
    const auto& room = auxi.m_select_private_data[1];
    EXPECT_EQ(std::tuple(room.room_code, room.kind_id, room.first_counter, room.second_counter, room.room_name),
              std::tuple("123456", 7, 8, 2, "一二三四五六七八九十"));

    EXPECT_EQ(result_of(answer::listed, record + "and a part").first, 7);
    EXPECT_TRUE(auxi.m_select_private_data.empty());
}

TEST_F(AuxiProtocol, WithoutAStoredServerTheOperatorsHostsAreUsed) {
    store().set_lobby_address("", 0);
    get_operator_settings().login_hosts = "a|b";
    EXPECT_EQ(get_login_server().addresses, "a|b");
    EXPECT_EQ(get_login_server().port, 9002);
}

TEST_F(AuxiProtocol, AStoredPortThatIsNoPortGivesWayToTheOperatorsHosts) {
    get_operator_settings().login_hosts = "a|b";
    const struct {
        int stored, used;
    } cases[] = {{65535, 65535}, {65536, 9002}, {INT_MAX, 9002}, {-1, 9002}, {INT_MIN, 9002}};
    for (const auto& [stored, used] : cases) {
        store().set_lobby_address("c", stored);
        EXPECT_EQ(get_login_server().port, used) << stored;
        EXPECT_EQ(get_login_server().addresses, used == stored ? "c" : "a|b") << stored;
    }
}

}  // namespace
