// The login protocol byte by byte, and replies that are wrong. Whole logons are in logon_test.cpp.
#include <filesystem>

#include "core/protocol/login_commands.h"
#include "core/protocol_fixture.h"
#include "support/zip.h"

namespace {

using namespace hall;
using namespace hall::login_command;
using namespace std::string_literals;
using Result = test::ResultScreen::Result;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class LoginProtocol : public test::PeerFixture {
protected:
    LoginProtocol() { lobby.init_game_lobby("127.0.0.1", peer.port(), &screen); }

    void start_handshake() {
        lobby.send_lobby_by_files();
        EXPECT_EQ(peer.next().sub, ask::archives);
    }
    void reply(int sub, std::string_view payload = {}) { peer.send(login_command::main, sub, payload); }
    std::vector<Result> results_at_close() {
        EXPECT_TRUE(peer.pump_until([&] { return !screen.results.empty() && !peer.connected(); }));
        return std::exchange(screen.results, {});
    }

    test::ResultScreen screen;
    class_game_lobby& lobby = *get_share_game_lobby();
    test::PacketPeer peer{test::update_clients};
};

TEST_F(LoginProtocol, RequestsHaveTheirLayouts) {
    store().lobby_base_info = {2, 1, 3, 4, 5, 6, "key"};
    store().wechat_data.appid = "wx";
    store().channel_app_id = "app";
    const std::string code(40, 'c');
    store().set_wechat_code(code);
    test::write_file(document("1.zip"), "abc");

    const auto field = [](std::string text, std::size_t size) { return text.append(size - text.size(), '\0'); };
    const auto base = "\2\0\0\0\1\0\0\0\3\0\0\0\4\0\0\0\5\0\0\0\6\0\0\0"s + field("key", 32);
    const auto serial = field(host.device_id, 33);
    const auto expect = [&](int sub, const std::string& rest) {
        const auto request = peer.next();
        EXPECT_EQ(std::tuple(request.main, request.sub, request.payload),
                  std::tuple(login_command::main, sub, base + rest));
    };

    lobby.send_lobby_by_files();
    expect(ask::archives, field("null", 33) + field("900150983cd24fb0d6963f7d28e17f72", 33) + field("null", 33));
    lobby.enter_lobby_by_local("ann", "pw");
    expect(ask::account, field("ann", 32) + field("pw", 33) + serial);
    lobby.enter_lobby_by_register();
    expect(ask::guest, serial);
    lobby.enter_lobby_by_logon(std::string(40, 'a'), "pw");
    expect(ask::account, field(std::string(31, 'a'), 32) + field("pw", 33) + serial);
    lobby.enter_lobby_by_phone("13800000000", "1234");
    expect(ask::phone, field("13800000000", 16) + field("1234", 16) + serial);
    lobby.enter_lobby_by_channel("token", "ann", "pw");
    expect(ask::channel, field("app", 33) + field("ann", 32) + field("pw", 33) + serial + "token\0"s);
    lobby.enter_lobby_by_wechat();
    expect(ask::wechat, field("wx", 33) + field(code.substr(0, 32), 33) + serial);
    store().channel_id = 22;
    lobby.enter_lobby_by_wechat();
    expect(ask::wechat_long_code, field("wx", 33) + serial + code + '\0');
}

TEST_F(LoginProtocol, TheUserRecordFillsTheStoreUnlessItIsShort) {
    std::string record(248, '\0');
    const auto put = [&](std::size_t offset, std::string_view bytes) { record.replace(offset, bytes.size(), bytes); };
    for (const int offset : {4, 158, 162, 170, 186, 196, 200, 208, 212, 216, 220, 224}) {
        put(offset, packet_writer().i32(offset));
    }
    put(0, "\1\2\3");
    put(8, "ann");
    put(40, "abc");
    put(73, std::string(32, 'n') + "session");
    put(138, "138");
    put(178, packet_writer().u32(4'000'000'000).i32(-5));
    put(194, "\7");
    store().prop_counts[9] = store().status_times[9] = 1;

    lobby.enter_lobby_by_wechat();
    peer.next();
    reply(answer::accepted, record.substr(0, 247));
    for (const int sub : {answer::versions, answer::logon_mask, answer::module_mask, answer::pay_mask, answer::refused})
        reply(sub, "\1\0\0"s);
    peer.settle();
    EXPECT_THAT(screen.results, IsEmpty());
    EXPECT_EQ(store().user_data.user_id, 0);

    reply(answer::accepted, record + R"({"prop": [{"id": 1004, "cnt": 3}], "status": [{"id": 1007, "time": 99}]})");
    EXPECT_EQ(peer.next().sub, ask::module_mask);
    const auto& user = store().user_data;
    EXPECT_THAT(
        (std::vector<std::int64_t>{user.face_sex, user.vipid, user.face_id, user.user_id, user.exp, user.user_right,
                                   user.gold, user.body_gold, user.ingot, user.charm, user.praise, user.pay_count,
                                   store().get_server_time(), user.logon_count, user.beans, user.red_packet,
                                   user.share_gold_count, user.share_beans_count, user.bank_gold}),
        ElementsAre(1, 2, 3, 4, 158, 162, 170, 170, 4'000'000'000, -5, 186, 7, 196, 200, 208, 212, 216, 220, 224));
    EXPECT_THAT((std::vector{user.accounts, user.password_md5, user.nickname, user.session, user.phone}),
                ElementsAre("ann", "900150983cd24fb0d6963f7d28e17f72", std::string(32, 'n'), "session", "138"));
    EXPECT_THAT(store().prop_counts, ElementsAre(Pair(1004, 3)));
    EXPECT_THAT(store().status_times, ElementsAre(Pair(1007, 99)));
}

TEST_F(LoginProtocol, ARefusalIsNotOvertakenByTheCloseBehindIt) {
    lobby.enter_lobby_by_logon("ann", "wrong");
    peer.next();
    peer.send(1, 1);
    reply(answer::refused, packet_writer().u32(3).last_text(test::gbk("密码错误"), 128));
    peer.hang_up();
    EXPECT_THAT(results_at_close(), ElementsAre(Result{3, test::gbk("密码错误")}));
    test::update_clients();
    EXPECT_THAT(screen.results, IsEmpty());
}

TEST_F(LoginProtocol, ARefusalNeverReadsAsASuccess) {
    for (const int code : {logon_result::accepted, logon_result::ready, logon_result::finished}) {
        lobby.enter_lobby_by_logon("ann", "wrong");
        peer.next();
        reply(answer::refused, packet_writer().i32(code).last_text("no", 128));
        EXPECT_THAT(results_at_close(), ElementsAre(Result{-1, "no"})) << code;
    }
}

TEST_F(LoginProtocol, FailuresHaveTheirCodes) {
    start_handshake();
    reply(answer::versions, packet_writer().i32(store().get_version() + 1).i32(0).i32(0));
    EXPECT_THAT(results_at_close(), ElementsAre(Result{2, ""}));

    start_handshake();
    reply(answer::archive_begins, packet_writer().u32(0));
    reply(answer::archive_data, packet_writer().u32(0).u32(5).bytes("four"));
    EXPECT_THAT(results_at_close(), ElementsAre(Result{10, ""}));

    test::write_file(document("2.zip/in the way"), "");
    start_handshake();
    reply(answer::archive_begins, packet_writer().u32(2));
    EXPECT_THAT(results_at_close(), ElementsAre(Result{10, ""}));

    start_handshake();
    peer.hang_up();
    EXPECT_THAT(results_at_close(), ElementsAre(Result{1, "6"}));

    peer.stop_listening();
    lobby.send_lobby_by_files();
    EXPECT_THAT(results_at_close(), ElementsAre(Result{1, "3"}));
}

// The player waits on every answer: a server that keeps the connection and never answers, or stops in the middle of an
// archive, ends the wait.
TEST_F(LoginProtocol, AnAnswerThatDoesNotComeEndsTheWait) {
    start_handshake();
    date.steady_now += reply_wait::usual_seconds - 1;
    reply(answer::archive_begins, packet_writer().u32(0));
    peer.settle();
    date.steady_now += reply_wait::usual_seconds - 1;
    reply(answer::archive_data, packet_writer().u32(0).u32(1).bytes("x"));
    peer.settle();
    EXPECT_THAT(screen.results, IsEmpty()) << "each part of an archive starts the wait again";
    date.steady_now += reply_wait::usual_seconds;
    EXPECT_THAT(results_at_close(), ElementsAre(Result{1, "7"}));

    start_handshake();
    reply(answer::archives_done);
    EXPECT_EQ(peer.next().sub, ask::version);
    reply(answer::versions, packet_writer().i32(0).i32(0).i32(0));
    EXPECT_EQ(peer.next().sub, ask::logon_mask);
    reply(answer::logon_mask, packet_writer().u32(2));
    EXPECT_TRUE(peer.pump_until([&] { return !screen.results.empty(); }));
    date.steady_now += 100;
    peer.settle();
    EXPECT_TRUE(peer.connected()) << "before the logon the connection waits for the player, not for the server";
    lobby.enter_lobby_by_local("ann", "pw");
    EXPECT_EQ(peer.next().sub, ask::account);
    date.steady_now += reply_wait::usual_seconds;
    EXPECT_THAT(results_at_close(), ElementsAre(Result{12, ""}, Result{1, "7"}));
}

TEST_F(LoginProtocol, OnlyArchivesThatHaveBegunAreWritten) {
    test::write_file(document("1.zip"), "the old archive");
    start_handshake();
    reply(answer::archive_data, packet_writer().u32(1).u32(5).bytes("early"));
    reply(answer::archive_begins, packet_writer().u32(3));
    reply(answer::archive_begins, packet_writer().u32(1));
    reply(answer::archive_data, packet_writer().u32(1).u32(2).bytes("ne and padding"));
    reply(answer::archive_data, packet_writer().u32(3).u32(1).bytes("x"));
    reply(answer::archive_data, packet_writer().u32(1).u32(1).bytes("w"));
    reply(answer::archive_ends, packet_writer().u32(1));
    peer.settle();
    EXPECT_EQ(test::read_file(document("1.zip")), "new");
    EXPECT_FALSE(std::filesystem::exists(document("3.zip")));
    EXPECT_THAT(screen.results, IsEmpty());
}

TEST_F(LoginProtocol, AnArchivePastItsBoundsFailsAndIsAskedForAgain) {
    start_handshake();
    reply(9102, packet_writer().u32(1));
    const std::string chunk(2000, 'z');
    const auto send_chunk = [&] { reply(9101, packet_writer().u32(1).u32(chunk.size()).bytes(chunk)); };
    for (std::size_t chunks = 1; chunks * chunk.size() <= archive_receiver::largest_archive; ++chunks) {
        send_chunk();
        if (chunks % 256 == 0) peer.settle();
    }
    peer.settle();
    EXPECT_TRUE(screen.results.empty()) << "the largest archive is taken";
    send_chunk();
    EXPECT_THAT(results_at_close(), ElementsAre(Result{10, ""}));
    EXPECT_FALSE(std::filesystem::exists(document("1.zip")));

    // A small archive that unpacks to more than the reader takes.
    std::string zeros = "[0";
    for (int i = 0; i < 300'000; ++i) zeros += ",0";
    const auto bomb = test::zip_of("gamelist.json", R"({"route":)" + zeros + "]}");
    start_handshake();
    reply(9102, packet_writer().u32(2));
    for (std::size_t at = 0; at < bomb.size(); at += chunk.size()) {
        const auto part = bomb.substr(at, chunk.size());
        reply(9101, packet_writer().u32(2).u32(part.size()).bytes(part));
    }
    reply(9103, packet_writer().u32(2));
    reply(9104);
    EXPECT_THAT(results_at_close(), ElementsAre(Result{10, ""}));
    EXPECT_FALSE(std::filesystem::exists(document("2.zip")));
    EXPECT_TRUE(store().routes.empty());

    lobby.send_lobby_by_files();
    const auto check = peer.next();
    EXPECT_EQ(check.payload.substr(122, 5), "null"s + '\0');
}

TEST_F(LoginProtocol, GameGroupsChooseTheGamesAgain) {
    test::write_file(document("2.zip"), test::zip_of("gamelist.json", R"({"game": [{"id": 7}, {"id": 8}]})"));
    start_handshake();
    reply(answer::game_groups, R"({"game": [{"id": 1, "list": [8]}]})");
    reply(answer::game_groups, R"({"other": 1})");
    reply(answer::game_groups, std::string(500, ' ') + R"({"game": [{"id": 1, "list": [7]}]})");
    peer.settle();
    ASSERT_EQ(store().games.size(), 1u);
    EXPECT_EQ(store().games[0].id, 8);
}

}  // namespace
