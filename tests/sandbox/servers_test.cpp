#include <future>

#include "sandbox/base/tools.h"
#include "support/remote_player.h"
#include "support/sandbox_fixture.h"

namespace test {
namespace {

using namespace sandbox;

class Servers : public testing::Test {
protected:
    // The user id that a logon gives, or else the failure code.
    int log_on(int sub, std::string_view payload) {
        RemoteConnection login(box, Service::login);
        login.send(9000, sub, payload);
        const auto reply = login.receive().value();
        packet_reader record(reply.payload);
        if (reply.sub == 9301) record.skip(4);
        return record.i32();
    }

    Packet ask_auxiliary(int sub, std::string_view payload) {
        RemoteConnection auxiliary(box, Service::auxiliary);
        auxiliary.send(10000, sub, payload);
        return auxiliary.receive().value();
    }

    static packet_writer as(const User& user) { return base_record().i32(user.id).text(user.session, 33); }
    static packet_writer account(const char* name, const char* password) {
        return base_record().text(name, 32).text(password, 33).zeros(33);
    }

    TestSandbox box;
};

TEST_F(Servers, LogonChecksPasswordsAndSizes) {
    EXPECT_EQ(log_on(9011, account("ann", sample_password)), ann_id);
    EXPECT_EQ(log_on(9011, account("ann", "wrong")), 4);
    EXPECT_EQ(log_on(9011, account("nobody", sample_password)), 3);
    EXPECT_EQ(log_on(9011, account("system", "")), 4);
    EXPECT_EQ(log_on(9011, account("ann", sample_password).u8(0)), 99);
    EXPECT_EQ(log_on(9010, "short"), 99);
    EXPECT_EQ(box.ledger().user(ann_id).logon_count, 1);
}

TEST_F(Servers, AnIdentityKeepsItsUserAndItsProofIsChecked) {
    const int guest = log_on(9010, base_record().text("one", 33));
    EXPECT_GT(guest, tester_id);
    EXPECT_EQ(log_on(9010, base_record().text("one", 33)), guest);
    EXPECT_EQ(log_on(9010, base_record().text("two", 33)), guest + 1);

    const auto phone =
        base_record().text(ann_phone, 16).text(box.identities().issue_phone_code(ann_phone), 16).zeros(33);
    EXPECT_EQ(log_on(9012, phone), ann_id);
    EXPECT_EQ(log_on(9012, phone), 4);

    const auto issue = [&](const std::string& service) {
        return parse_json(fetch(box, {.url = box.web_url() + "/host/" + service + "?device=d"}).body)["resdata"]
            .asString();
    };
    const auto wechat = base_record().zeros(33).text(issue("wechat_code"), 33).zeros(33);
    EXPECT_EQ(log_on(9013, wechat), guest + 2);
    EXPECT_EQ(log_on(9013, wechat), 6);
    EXPECT_EQ(log_on(9016, base_record().zeros(66).last_text(issue("wechat_code"), 1024)), guest + 2);

    EXPECT_EQ(log_on(9014, base_record().zeros(131).last_text(issue("channel_token"), 1024)), guest + 3);
    EXPECT_EQ(log_on(9014, base_record().zeros(131).last_text(issue("wechat_code"), 1024)), 6);
}

TEST_F(Servers, APrivateRoomIsPaidForAndRefunded) {
    const auto ann = RemotePlayer(box, ann_id).user, bob = RemotePlayer(box, bob_id).user;
    const auto for_two_cards = [](const User& user) { return as(user).zeros(33).i32(101).i32(2).i32(1).u8(0); };
    EXPECT_EQ(ask_auxiliary(10001, for_two_cards(bob)).sub, 10012);
    EXPECT_EQ(ask_auxiliary(10001, for_two_cards({.id = ann_id, .session = bob.session})).sub, 10012);

    const auto code = ask_auxiliary(10001, for_two_cards(ann)).payload.substr(8, 6);
    EXPECT_EQ(box.ledger().balance(ann_id, room_card_fund), 3);
    const auto found = ask_auxiliary(10003, base_record().text(code, 12)).payload;
    EXPECT_EQ(from_gbk(found.substr(4)), "小安");
    EXPECT_EQ(from_gbk(found.substr(60)), "8局(房卡×2)");
    EXPECT_EQ(ask_auxiliary(10004, as(ann)).payload.size(), 68u);

    EXPECT_EQ(ask_auxiliary(10002, as(bob).text(code, 12)).sub, 10014);
    EXPECT_EQ(ask_auxiliary(10002, as(ann).text(code, 12)).sub, 10013);
    EXPECT_EQ(ask_auxiliary(10002, as(ann).text(code, 12)).sub, 10014);
    EXPECT_EQ(box.ledger().balance(ann_id, room_card_fund), 5);
}

TEST_F(Servers, PushReachesOnlyItsUserAndSurvivesARestart) {
    RemotePlayer ann(box, ann_id), bob(box, bob_id);
    ann.push.send(8000, 3, packet_writer().i32(ann_id).i32(101).i32(201));
    ann.push.wait_for(8000, 103);
    EXPECT_EQ(box.push().presence(ann_id)->room_id, 201);
    bob.push.send(8000, 231);  // reads past the friend news that follows a registration
    bob.push.wait_for(8000, 234);

    box.push().send_notice(ann_id, "你好");
    box.push().send_bugle(PushServer::everyone, ann_id, "来玩");
    EXPECT_EQ(from_gbk(ann.push.receive()->payload), "你好");
    EXPECT_EQ(bob.push.receive()->sub, 104);

    box.stop(Service::push);
    EXPECT_FALSE(box.push().is_online(ann_id));
    EXPECT_FALSE(bob.push.receive());
    EXPECT_FALSE(RemoteConnection(box, Service::push).connected());
    box.start(Service::push);
    const RemotePlayer again(box, bob_id);
    EXPECT_TRUE(box.push().is_online(bob_id));
}

TEST_F(Servers, PacketFaults) {
    const Target logon{9000, 9011};
    box.faults().add(logon, Fault::refuse(5, "维护中"), 1);
    EXPECT_EQ(log_on(9011, account("ann", sample_password)), 5);
    box.faults().add(logon, Fault::reply({{9000, 9302, packet_writer().i32(77).data()}}), 1);
    EXPECT_EQ(log_on(9011, account("ann", sample_password)), 77);
    box.faults().add(logon, Fault::delay(5), 1);
    EXPECT_EQ(log_on(9011, account("ann", sample_password)), ann_id);
    EXPECT_EQ(box.faults().count(logon), 3);

    RemoteConnection login(box, Service::login);
    box.faults().add(logon, Fault::hold());
    login.send(9000, 9011, account("bob", sample_password));
    login.send(9000, 9002, base_record());
    EXPECT_FALSE(login.receive(30));
    box.faults().clear(logon);
    EXPECT_EQ(login.receive()->sub, 9301);
    EXPECT_EQ(login.receive()->sub, 9201);

    RemoteConnection refused(box, Service::login);
    box.faults().add(logon, Fault::refuse(6, "维护中").held());
    refused.send(9000, 9011, account("ann", sample_password));
    EXPECT_FALSE(refused.receive(30));
    box.faults().clear(logon);
    const auto refusal = refused.receive();
    ASSERT_TRUE(refusal);
    EXPECT_EQ(packet_reader(refusal->payload).i32(), 6);

    box.faults().add({9000, 9002}, Fault::drop());
    login.send(9000, 9002, base_record());
    EXPECT_FALSE(login.receive());
    EXPECT_FALSE(login.connected());
}

// A late answer is handled at once, and holds back what its connection sends after it, but not other connections.
TEST_F(Servers, ALateAnswerKeepsItsConnectionInOrder) {
    const Target logon{9000, 9011};
    RemoteConnection first(box, Service::login), second(box, Service::login);
    box.faults().add(Target::all(), Fault::late(600'000, 600'000, 1), 1);
    first.send(9000, 9011, account("ann", sample_password));
    first.send(9000, 9002, base_record());
    second.send(9000, 9011, account("bob", sample_password));
    EXPECT_EQ(second.receive()->sub, 9301);
    EXPECT_EQ(box.ledger().user(ann_id).logon_count, 1);
    EXPECT_FALSE(first.receive(30));
    box.faults().clear();
    EXPECT_EQ(first.receive()->sub, 9301);
    EXPECT_EQ(first.receive()->sub, 9201);

    box.faults().add(Target::all(), Fault::reply(500), 1);
    EXPECT_EQ(fetch(box, {.url = "https://" + box.entry_host() + "/mobile/entry.php"}).status, 500);
}

TEST_F(Servers, WebFaults) {
    const engine::HttpRequest entry{.url = "https://" + box.entry_host() + "/mobile/entry.php?mac=a%26b"};
    box.faults().add("/mobile/", Fault::reply(500), 1);
    EXPECT_EQ(fetch(box, entry).status, 500);
    box.faults().add("/mobile/", Fault::drop(), 1);
    EXPECT_FALSE(fetch(box, entry).succeeded);
    EXPECT_EQ(box.faults().received("/mobile/").back().text("mac"), "a&b");

    box.stop(Service::entry);
    EXPECT_EQ(fetch(box, entry).status, 0);
    box.start(Service::entry);
    box.configure([](Configuration& config) { config.entry_statements = {"select 1"}; });
    EXPECT_EQ(parse_json(fetch(box, entry).body)["resdata"][0], "select 1");

    const RemotePlayer ann(box, ann_id);
    const auto user_data = Target::url(url_id::user_data);
    box.faults().add(user_data, Fault::hold());
    auto late = std::async(std::launch::async, [&] { return ann.call(url_id::user_data); });
    while (box.faults().count(user_data) == 0) usleep(500);
    box.ledger().add(ann_id, fund_id::gold, 5'000'000'000);
    box.faults().clear();
    EXPECT_EQ(late.get()["resdata"]["bodygold"].asInt64(), 5'000'100'000);
}

TEST_F(Servers, AWebRefusalUndoesWhatWasWritten) {
    const RemotePlayer bob(box, bob_id);
    EXPECT_EQ(bob.call(url_id::user_data, {{"USERID", std::to_string(ann_id)}})["rescode"], 401);
    EXPECT_EQ(bob.call(url_id::user_data, {{"USERID", std::to_string(ann_id)}, {"SESSION", ""}})["rescode"], 401);

    const auto bind = [&](const std::string& phone) {
        bob.call(url_id::phone_code, {{"PHONE", phone}});
        return bob.call(url_id::bind_phone, {{"PHONE", phone}, {"CODE", box.identities().phone_code(phone)}});
    };
    EXPECT_EQ(bind(ann_phone)["rescode"], 3);
    EXPECT_NE(box.identities().phone_code(ann_phone), "");
    EXPECT_EQ(bind("13900000002")["rescode"], 1);
    EXPECT_EQ(box.ledger().user(bob_id).phone, "13900000002");
}

TEST_F(Servers, UploadsAndUnencodedQueriesArriveWhole) {
    const std::string body(100000, '\0'), envelope = R"({"msg":"ab+/c=="})";
    for (const auto method : {engine::HttpMethod::put, engine::HttpMethod::post}) {
        fetch(box, {.method = method, .url = box.web_url() + "/page/terms?param=" + envelope, .body = body});
    }
    const auto requests = box.faults().received("/page/");
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& request : requests) {
        EXPECT_TRUE(request.body == body);
        EXPECT_EQ(request.query.at("param"), envelope);
    }
}

TEST(Features, ShareNoPathAndNoUrlId) {
    testing::internal::CaptureStderr();
    const TestSandbox box;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Ledger, SurvivesARestart) {
    const TempFolder folder;
    const Options options{.build_folder = build_path(""), .data_folder = folder.path()};
    std::size_t user_count = 0;
    {
        Sandbox first(options);
        user_count = first.ledger().users().size();
        EXPECT_FALSE(first.ledger().add(bob_id, fund_id::gold, -30001));
        EXPECT_TRUE(first.ledger().add(bob_id, fund_id::gold, -1));
        first.ledger().extend_status(bob_id, fund_id::vip_gold, 30);
        first.ledger().set_status(bob_id, fund_id::vip_diamond, now() - 1);
    }
    const auto authority = test::read_file(folder / "ca.pem");
    Sandbox second(options);
    EXPECT_EQ(second.ledger().user(bob_id).gold, 29999);
    EXPECT_EQ(second.ledger().vip_level(bob_id), 2);
    EXPECT_EQ(second.ledger().users().size(), user_count);
    EXPECT_EQ(test::read_file(second.certificates().authority), authority);
}

}  // namespace
}  // namespace test
