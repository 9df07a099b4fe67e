// The three clients against the sandbox.
#include <filesystem>

#include "core/protocol_fixture.h"
#include "engine/base/log.h"
#include "support/sandbox_fixture.h"
#include "support/scripted_server.h"

namespace {

using namespace hall;
using sandbox::Identity;
using test::ann_id, test::Fault, test::gbk, test::Service;
using testing::HasSubstr, testing::IsEmpty, testing::Not;
using Result = test::ResultScreen::Result;

// Every client a test uses reports to the one screen, so results of different clients land in one
// list. A test therefore has to take each result in the order it comes; one left over would break
// the count in the next call of next_result.
class Logon : public test::SandboxFixture {
protected:
    Logon() {
        // The sink holds this fixture's address and appends to its log, so the destructor must
        // replace it before the members go.
        set_log_sink([this](LogLevel, const std::string& line) { log += line + '\n'; });
    }
    ~Logon() override { set_log_sink({}); }

    // Passes the sandbox's current login address and the screen to the lobby again on each call,
    // so a test can use it directly after a restart.
    class_game_lobby& lobby() {
        const auto server = get_login_server();
        get_share_game_lobby()->init_game_lobby(server.addresses, server.port, &screen);
        return *get_share_game_lobby();
    }
    static bool wait_for(const std::function<bool()>& condition) {
        return test::repeat_until(test::update_clients, condition);
    }
    // Runs the clients until something is reported, expects exactly one result and leaves the list
    // empty. After a timeout at(0) throws, which ends the test instead of reading past an empty
    // list.
    Result next_result() {
        EXPECT_TRUE(wait_for([&] { return !screen.results.empty(); }));
        EXPECT_EQ(screen.results.size(), 1u);
        return std::exchange(screen.results, {}).at(0);
    }
    // The ASSERT leaves only this helper, not the test that called it. Taking the 12 here keeps it
    // from being mistaken for the answer to the logon that follows.
    void shake_hands() {
        lobby().send_lobby_by_files();
        ASSERT_EQ(next_result(), Result(12, ""));
    }
    // Gives the user id, once the push server knows it too.
    int finish_logon() {
        EXPECT_EQ(next_result(), Result(0, ""));
        EXPECT_EQ(next_result(), Result(9204, ""));
        const int id = store().user_data.user_id;
        // The lobby reports its results before the push server is sure to know the user, so tests
        // that look at presence need this wait.
        EXPECT_TRUE(wait_for([&] { return sandbox.push().is_online(id); }));
        return id;
    }
    int log_on_as(const std::string& account) {
        shake_hands();
        lobby().enter_lobby_by_local(account, test::sample_password);
        return finish_logon();
    }

    test::ResultScreen screen;
    std::string log;
};

TEST_F(Logon, AGuestComesBackAsTheSameUserAndThePasswordIsNowhereInTheClear) {
    // A last game other than zero is stored first, so that the zeros read after the logon show a
    // reset and not an untouched default. The -1 pair below likewise proves that the getter writes
    // both values.
    store().set_last_game(1, 101);
    shake_hands();
    EXPECT_THAT(store().games, Not(IsEmpty()));
    EXPECT_EQ(store().login_type_mask, sandbox.config().logon_mask);
    lobby().enter_lobby_by_register();
    const auto guest = sandbox.ledger().user(finish_logon());
    EXPECT_EQ(store().user_data.gold, guest.gold);
    EXPECT_EQ(store().module_mask, sandbox.config().module_mask);
    EXPECT_EQ(store().pay_mask, sandbox.config().pay_mask);
    EXPECT_EQ(sandbox.push().presence(guest.id)->rights, guest.rights);
    int group = -1, kind = -1;
    store().get_last_game(group, kind);
    EXPECT_EQ(std::pair(group, kind), std::pair(0, 0));
    EXPECT_TRUE(wait_for([&] { return sandbox.server(Service::login).connection_count() == 0; }));

    // An archive that is fetched again is a new file, which its second name does not share.
    const auto archives = {sandbox.writable() + "0.zip", sandbox.writable() + "1.zip", sandbox.writable() + "2.zip"};
    for (const auto& path : archives) std::filesystem::create_hard_link(path, path + ".first");
    restart();
    // Until the server drops the old connection, is_online would still be true from before the
    // restart, and finish_logon could return without a new push logon.
    ASSERT_TRUE(wait_for([&] { return !sandbox.push().is_online(guest.id); }));
    shake_hands();
    for (const auto& path : archives) EXPECT_TRUE(std::filesystem::equivalent(path, path + ".first")) << path;
    EXPECT_THAT(store().games, Not(IsEmpty()));
    lobby().enter_lobby_by_register();
    EXPECT_EQ(finish_logon(), guest.id);
    EXPECT_EQ(sandbox.faults().count({9000, 9010}), 1) << "the second logon is by the saved account";

    const auto database = test::read_file(sandbox.writable() + "database.db");
    for (const auto& written : {database, log}) {
        // Finding the account first shows that the file and the log were really written and read,
        // so the missing secrets below mean something. An empty secret would be found at position
        // 0 and fail too.
        EXPECT_THAT(written, HasSubstr(guest.account));
        for (const auto& secret : {guest.password, class_tools::md5(guest.password), store().user_data.session}) {
            EXPECT_EQ(written.find(secret), std::string::npos);
        }
    }
}

TEST_F(Logon, OnlyTheArchiveThatChangedIsFetchedAgain) {
    shake_hands();
    const auto unchanged = sandbox.writable() + "0.zip";
    std::filesystem::create_hard_link(unchanged, unchanged + ".first");
    // Only the first game's name changes. The second handshake must bring that name in, while
    // 0.zip stays the very file its hard link points to.
    sandbox.configure([](test::Configuration& config) { config.game_list["game"][0]["name"] = "新名字"; });
    shake_hands();
    EXPECT_EQ(store().games.at(0).name, "新名字");
    EXPECT_TRUE(std::filesystem::equivalent(unchanged, unchanged + ".first"));
}

TEST_F(Logon, EveryKindLogsOnAndSavesAnAccountThatWorks) {
    auto& identities = sandbox.identities();
    // The same call goes out as 9013 or 9016 depending on the channel id set just before it, 1 or
    // 22 in the table below.
    const auto by_wechat = [&](int channel_id) {
        store().channel_id = channel_id;
        store().set_wechat_code(identities.issue_token(Identity::wechat, "wei"));
        lobby().enter_lobby_by_wechat();
    };
    // In each row, sub is the message expected under main 9000 and auth is what get_auth_kind must
    // give after the logon.
    const struct {
        int sub, auth;
        std::function<void()> enter;
    } kinds[] = {
        {9010, 0, [&] { lobby().enter_lobby_by_register(); }},
        {9011, 0, [&] { lobby().enter_lobby_by_logon("bob", test::sample_password); }},
        {9012, 0, [&] { lobby().enter_lobby_by_phone("13900000000", identities.issue_phone_code("13900000000")); }},
        {9013, 2, [&] { by_wechat(1); }},
        {9016, 2, [&] { by_wechat(22); }},
        {9014, 1, [&] { lobby().enter_lobby_by_channel(identities.issue_token(Identity::channel, "qu"), "", ""); }},
    };
    shake_hands();
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.sub);
        // Counting from here keeps logons of earlier rows out of the comparison.
        const int before = sandbox.faults().count({9000, kind.sub});
        kind.enter();
        const auto user = sandbox.ledger().user(finish_logon());
        EXPECT_EQ(sandbox.faults().count({9000, kind.sub}), before + 1);
        EXPECT_EQ(store().get_auth_kind(), kind.auth);
        // The ledger keeps the nickname in UTF-8 and the store in GBK, so one side has to be
        // converted.
        EXPECT_EQ(store().user_data.nickname, gbk(user.nickname));
        EXPECT_EQ(store().user_data.session, user.session);

        // With an account saved, this call logs on as that account and makes no new guest, so
        // getting the same id proves that the kind just used saved something usable.
        lobby().enter_lobby_by_register();
        EXPECT_EQ(finish_logon(), user.id);
        EXPECT_THAT(log, Not(HasSubstr(user.password)));
    }
}

TEST_F(Logon, TheLiveAddressWinsAndARefusalBeatsTheCloseBehindIt) {
    store().set_lobby_address("127.0.0.2|127.0.0.1|localhost", sandbox.port(Service::login));
    store().set_config_value("ip", "16777343");
    log_on_as("ann");

    lobby().enter_lobby_by_logon("bob", "wrong");
    EXPECT_EQ(next_result(), Result(4, gbk("密码错误")));
    // The close must have happened before the list is checked; otherwise the list would be empty
    // simply because the close had not been noticed yet.
    EXPECT_TRUE(wait_for([&] { return sandbox.server(Service::login).connection_count() == 0; }));
    EXPECT_THAT(screen.results, IsEmpty());
    lobby().enter_lobby_by_register();
    EXPECT_EQ(finish_logon(), ann_id) << "a refusal leaves the saved account";

    sandbox.stop(Service::login);
    lobby().send_lobby_by_files();
    // Code 1 carries its reason as a number in the text: 3 here with the server stopped, 6 after a
    // wrong check byte and 2 after a lost heartbeat in the next test.
    EXPECT_EQ(next_result(), Result(1, "3"));
}

TEST_F(Logon, AWrongCheckByteAndALostHeartbeatEndTheIdleConnection) {
    test::SteppedDate date;
    auto& server = sandbox.server(Service::login);
    shake_hands();
    server.inject_with_wrong_check({9000, 9202, "mask"});
    EXPECT_EQ(next_result(), Result(1, "6"));

    shake_hands();
    server.send_heartbeat();
    // The payload is any four bytes, the size of the u32 that 9202 carries. It follows the
    // heartbeat on the same connection, so its result 12 means the heartbeat has been dealt with.
    server.inject({9000, 9202, "mask"});
    EXPECT_EQ(next_result().first, 12) << "the heartbeat before it has been answered";
    // Only epoch() jumps, by 31 seconds, while steady() stays at 0, so the test needs no real
    // waiting for the connection to expire.
    date.now += 31;
    EXPECT_EQ(next_result(), Result(1, "2"));
}

TEST_F(Logon, PacketsCutAtAnyByteArriveWhole) {
    auto& server = sandbox.server(Service::login);
    shake_hands();
    const auto mask = [](std::uint32_t bits) { return packet{9000, 9202, packet_writer().u32(bits).data()}; };
    constexpr std::size_t mask_size = 8 + 4;
    // The marker's result shows that the client holds the first piece before the rest is sent.
    for (std::size_t cut = mask_size + 1; cut < 3 * mask_size; ++cut) {
        server.inject_cut({mask(7), mask(1), mask(2)}, cut);
        EXPECT_EQ(next_result(), Result(12, ""));
        EXPECT_EQ(store().login_type_mask, 7u);
        server.send_rest();
        for (const std::uint32_t bits : {1u, 2u}) {
            EXPECT_EQ(next_result(), Result(12, "")) << cut;
            EXPECT_EQ(store().login_type_mask, bits) << cut;
        }
    }
}

TEST_F(Logon, ThePushClientReturnsAfterItsServerRestarts) {
    log_on_as("ann");
    auto& push = *get_share_game_push();
    push.enter_room(101, 102);
    const auto is_in_room = [&] {
        // A user who is not online has no presence; the default one stands in, so the condition is
        // just false and the wait goes on.
        return sandbox.push().presence(ann_id).value_or(sandbox::Presence{}).room_id == 102;
    };
    ASSERT_TRUE(wait_for(is_in_room));

    sandbox.stop(Service::push);
    int updates_without_server = 0;
    // Only rounds in which push_action_back(0) gives false are counted, and the twentieth ends the
    // wait. The client has thus been updated repeatedly without a server before the server
    // returns.
    ASSERT_TRUE(wait_for([&] { return !push.push_action_back(0) && ++updates_without_server == 20; }));
    sandbox.start(Service::push);
    // No second enter_room is made here: the client itself has to bring the room back after
    // reconnecting.
    ASSERT_TRUE(wait_for(is_in_room));

    sandbox.push().send_notice(ann_id, "欢迎回来");
    ASSERT_TRUE(wait_for([&] { return !push.push_messages().empty(); }));
    EXPECT_EQ(push.push_messages().back().text, "欢迎回来");
}

TEST_F(Logon, APrivateRoomIsCreatedFoundListedAndDismissed) {
    auto& auxi = *get_share_game_auxi();
    auxi.init_auxi_lobby(&screen);
    log_on_as("ann");
    auxi.create_private_room(101, 1, 2);
    ASSERT_EQ(next_result(), Result(1, ""));
    const auto room = sandbox.private_rooms().find(auxi.m_room_code).value();
    EXPECT_EQ(std::tuple(auxi.m_room_kind_id, auxi.m_room_server_id), std::tuple(101, room.room_id));
    auxi.create_private_room(101, 1, 99);
    // This text is compared as UTF-8, whereas the refusal of a logon arrives in GBK. The room name
    // below is UTF-8 as well, but the owner's name is GBK.
    EXPECT_EQ(next_result(), Result(2, "没有这种玩法"));

    auxi.select_private_room();
    ASSERT_EQ(next_result(), Result(7, ""));
    ASSERT_EQ(auxi.m_select_private_data.size(), 1u);
    const auto listed = auxi.m_select_private_data[0];
    EXPECT_EQ(std::tuple(listed.room_code, listed.room_name, listed.first_counter),
              std::tuple(room.code, "经典玩法", 8));

    // The room is ann's, so bob may enter it (5) but his dismissal is refused (4). She has to log
    // on again before her own dismissal gives 3, after which entering gives 6.
    log_on_as("bob");
    auxi.enter_private_room(room.code);
    ASSERT_EQ(next_result(), Result(5, ""));
    EXPECT_EQ(auxi.m_enter_private_data.owner_name, gbk("小安"));
    EXPECT_EQ(auxi.m_enter_private_data.base_text, room.option);
    auxi.dismiss_private_room(room.code);
    EXPECT_EQ(next_result().first, 4);

    log_on_as("ann");
    auxi.dismiss_private_room(room.code);
    EXPECT_EQ(next_result(), Result(3, ""));
    auxi.enter_private_room(room.code);
    EXPECT_EQ(next_result().first, 6);

    // Added last, so that the listing earlier in the test is not hit by it.
    sandbox.faults().add({10000, 10004}, Fault::drop());
    auxi.select_private_room();
    EXPECT_EQ(next_result(), Result(-1, "6"));
}

}  // namespace
