/*
 * Tests the way from the first screen to the lobby, as a guest or by account, phone, WeChat or
 * channel, and the ways back when a server, the host or the player's input fails. Faults set on a
 * packet or a web address make the sandbox refuse, drop, hold or fail a request, and counts for
 * the same targets show what the client sent. The host records what it is asked for, and the test
 * gives its answers. A restart keeps what the client has saved, which is how the automatic log-on
 * is reached. A fault has to be set before the step that is to meet it.
 */
#include <gmock/gmock.h>

#include "app/lifecycle.h"
#include "core/store/global_data.h"
#include "core/store/operator_settings.h"
#include "engine/base/notification_center.h"
#include "engine/io/http_client.h"
#include "lobby/logon/ui_phone_login.h"
#include "support/journey.h"

namespace {

using namespace hall;
using namespace test;
using sandbox::Identity;
using testing::HasSubstr;

// Requests to the login server by main and sub number, used both to set faults and to count. The
// guest's request, {9000, 9010}, is written out where it is needed.
const Target handshake{9000, 9001}, by_account{9000, 9011}, by_wechat{9000, 9013}, by_channel{9000, 9014};
const Target entry_service{"/mobile/entry.php"};
const std::string phone = "13800001234";
// In their order from left to right, which the test of the row relies on.
constexpr const char* buttons[] = {"btn_wechat.png", "btn_phone.png", "btn_account.png", "btn_channel_1.png",
                                   "btn_tourist.png"};

class Logon : public Journey {
protected:
    // The client reads the mask from the configuration when it starts, so a test has to restart
    // after this.
    void allow(std::uint32_t logon_mask) {
        sandbox.configure([=](Configuration& config) { config.logon_mask = logon_mask; });
    }

    // Leaves the scene at rest: the progress bar may still be there when the buttons come, and has
    // 1.3 seconds to go.
    void sees_choices() {
        ASSERT_TRUE(player.waits_for("btn_tourist.png"));
        player.waits(1.3);
        EXPECT_FALSE(player.sees("paogress_bg.png"));
    }

    void host_is_asked(const std::string& method) {
        ASSERT_TRUE(player.waits_until([&] { return !host.calls(method).empty(); }));
        // Forgetting the calls makes the next wait hold out for a new request, where an old one
        // would end it at once. It clears the calls of all methods.
        host.forget_calls();
    }

    // Code 0 means success and comes with a token that the sandbox has issued. The tests pass 1
    // for a failure.
    void wechat_agrees() {
        host_is_asked("wechat_login");
        host.answer(answer_kind::wechat_login, 0, sandbox.identities().issue_token(Identity::wechat, "wendy"));
    }

    void channel_agrees() {
        host_is_asked("channel_login");
        host.answer(answer_kind::channel_login, 0, sandbox.identities().issue_token(Identity::channel, "carl"));
    }

    void web_is_quiet() {
        ASSERT_TRUE(player.waits_until([] { return HttpClient::instance().pendingCount() == 0; }));
    }
};

TEST_F(Logon, ShowsTheAllowedButtonsInARowAtEveryFrameSize) {
    const std::tuple<int, int, const char*> frames[] = {
        {960, 640, "logon_960x640"}, {2340, 1080, "logon_2340x1080"}, {1280, 720, "logon"}};
    for (const auto& [width, height, name] : frames) {
        SCOPED_TRACE(name);
        start(width, height);
        sees_choices();
        float taken = 0;
        for (const auto* button : buttons) {
            ASSERT_TRUE(player.sees(button));
            const auto bounds = player.find(button)->getWorldBounds();
            // `taken` is the right edge of the button before, and 0 at the start. So the first
            // button is not cut off on the left, the order is kept and none overlaps its
            // neighbour.
            EXPECT_GE(bounds.x, taken) << button;
            taken = bounds.x + bounds.width;
        }
        EXPECT_LE(taken, visible_size().width);
        EXPECT_TRUE(player.sees("送2000金币"));
        player.saves_screen(name);
    }

    allow(logon_bit::guest);
    restart();
    sees_choices();
    // A button left alone stands in the middle of the screen, give or take one unit.
    EXPECT_NEAR(player.find("btn_tourist.png")->getWorldBounds().centre().x, visible_size().width / 2, 1);
    EXPECT_FALSE(player.sees("btn_account.png"));
    EXPECT_FALSE(player.sees("送2000金币"));
}

TEST_F(Logon, UntickedTermsStartNothing) {
    start();
    player.tap("server.png");
    player.tap("btn_connect_man.png");
    // ElementsAre checks the order too: the terms come from server.png, the feedback page from
    // btn_connect_man.png.
    EXPECT_THAT(host.opened_urls, testing::ElementsAre(HasSubstr("/page/terms"), HasSubstr("/page/feedback")));

    // The terms are ticked at the start, so a single tap takes the tick away.
    player.tap("btn_ensure.png");
    EXPECT_FALSE(player.sees("scene_logon_new/ensure.png"));
    // The log has a line with this word for what is sent, so an unchanged count at the end means
    // that no button sent a thing.
    const int requests_sent = player.logged("发送");
    for (const auto* button : buttons) {
        player.tap(button);
        EXPECT_TRUE(player.waits_for("请同意服务条款，否则将无法登录游戏")) << button;
        // The hint has to be gone before the next button is tried, or the old one would pass for
        // the new.
        player.waits(6);
        EXPECT_FALSE(player.sees("请同意服务条款"));
        EXPECT_FALSE(player.sees("btn_login.png"));
    }
    EXPECT_EQ(player.logged("发送"), requests_sent);
    EXPECT_TRUE(host.calls("wechat_login").empty() && host.calls("channel_login").empty());
}

TEST_F(Logon, AWrongPasswordReopensThePopupAndTheRightOneIsRemembered) {
    start();
    player.tap("btn_account.png");
    player.saves_screen("logon_account");
    // An empty account and then an empty password are caught on the spot. Neither is sent, as the
    // count of requests below confirms.
    player.tap("btn_login.png");
    EXPECT_TRUE(player.waits_for("请输入您的游戏账号"));
    player.type("请输入游戏帐号", "ann");
    player.tap("btn_login.png");
    EXPECT_TRUE(player.waits_for("请输入游戏登录密码"));
    player.type("请输入游戏密码", "wrong");
    // The field must not show the password in clear.
    EXPECT_FALSE(player.sees("wrong"));
    player.tap("btn_login.png");

    EXPECT_TRUE(player.waits_for("帐号密码错误，请尝试重新输入"));
    player.tap("重新输入");
    EXPECT_TRUE(player.waits_for("title_account_login.png"));
    // The popup is closed because enters_lobby() begins at the buttons.
    player.tap("popus_close.png");
    ASSERT_TRUE(enters_lobby("ann"));
    // The wrong password and the right one: two requests.
    EXPECT_EQ(sandbox.faults().count(by_account), 2);

    restart();
    ASSERT_TRUE(reaches_lobby());
    EXPECT_EQ(store().user_data.user_id, ann_id);
    // A password must never be written to the log, not even after an automatic log-on.
    EXPECT_THAT(player.log(), testing::Not(HasSubstr(sample_password)));
}

TEST_F(Logon, LeavingAnAccountReturnsToTheButtonsAndOffersItAgain) {
    ASSERT_TRUE(enters_lobby("ann"));
    player.tap("btn_return_1.png");
    player.tap("确定");
    player.tap("btn_account.png");
    // The popup offers the account that was just left, though the player has to log on by hand.
    EXPECT_TRUE(player.waits_for("ann"));
    player.tap("popus_close.png");
    ASSERT_TRUE(enters_lobby("bob"));
    EXPECT_EQ(store().user_data.user_id, bob_id);
}

TEST_F(Logon, AGuestReachesTheLobbyEvenWhenTheHallPackageFailsToUpdate) {
    sandbox.faults().add("/download/games/5000/", Fault::reply(404));
    start();
    player.tap("btn_tourist.png");
    ASSERT_TRUE(reaches_lobby());
    EXPECT_NE(store().user_data.user_id, 0);
    // Version 0 shows that the package was never installed, so the lobby was reached without it.
    EXPECT_EQ(store().get_local_game_version(package::hall_resources), 0);

    sandbox.faults().clear();
    restart();
    ASSERT_TRUE(reaches_lobby());
    // The update that failed is made up for at the next start.
    EXPECT_EQ(store().get_local_game_version(package::hall_resources), 1);
}

// The key store may fail for a while, or a host may have none.
TEST_F(Logon, AGuestWhoseSavedPasswordCannotBeOpenedGetsInAsTheSameGuest) {
    start();
    player.tap("btn_tourist.png");
    ASSERT_TRUE(reaches_lobby());
    const auto guest = store().user_data.user_id;

    // Takes the key away and keeps it for the end of the test.
    const auto key = std::exchange(host.storage_key, "");
    // The second start shows that the first one has not overwritten the saved password or changed
    // the guest.
    for (int start = 0; start < 2; ++start) {
        restart();
        sees_choices();
        player.tap("btn_tourist.png");
        EXPECT_TRUE(player.waits_for("本机保存的密码无法读取，已改用游客登录"));
        ASSERT_TRUE(reaches_lobby());
        EXPECT_EQ(store().user_data.user_id, guest);
    }

    // Nothing was sealed without the key, so the saved password waited for it.
    host.storage_key = key;
    restart();
    ASSERT_TRUE(reaches_lobby());
    EXPECT_EQ(store().user_data.user_id, guest);
    // One request from the first log-on and one from each of the two starts without the key. The
    // last start used the saved password and sent none.
    EXPECT_EQ(sandbox.faults().count({9000, 9010}), 3);
}

TEST_F(Logon, APhoneLogsOnWithTheCodeThatWasSent) {
    // The host's number fills the field, and with seven digits it is too short to be sent a code.
    host.phone_number = "1380000";
    start();
    player.tap("btn_phone.png");
    player.tap("btn_get_code1.png");
    EXPECT_TRUE(player.waits_for("请输入有效的手机号码"));
    player.type("请输入正确的手机号码", phone);
    player.tap("btn_login.png");
    EXPECT_TRUE(player.waits_for("请输入正确的验证码"));

    // An HTTP error is told with its status, a refusal with the server's text and code, and a
    // rescode that is no number with a general hint. After each one the button can be tapped
    // again, so no countdown has begun.
    const std::pair<Fault, const char*> failures[] = {
        {Fault::reply(503), "获取手机验证码失败...(503)"},
        {Fault::refuse(0, "发送太频繁"), "发送太频繁(0)"},
        {Fault::reply(200, R"({"rescode": "one"})"), "获取手机验证码时发生错误..."}};
    for (const auto& [fault, hint] : failures) {
        sandbox.faults().add(Target::url(url_id::phone_code), fault, 1);
        player.tap("btn_get_code1.png");
        EXPECT_TRUE(player.waits_for(hint));
    }
    // With the service stopped there is no status to tell, and the hint has none.
    sandbox.stop(Service::web);
    player.tap("btn_get_code1.png");
    EXPECT_TRUE(player.waits_for("获取验证码失败..."));
    sandbox.start(Service::web);

    player.tap("btn_get_code1.png");
    ASSERT_TRUE(player.waits_for("(59)"));
    // 8 and 51 seconds make the 59 that the countdown started from, so (0) is due. The button is
    // back shortly after.
    player.waits(8);
    player.saves_screen("logon_phone");
    player.waits(51);
    EXPECT_TRUE(player.sees("(0)"));
    player.waits(2);
    EXPECT_TRUE(player.sees("btn_get_code1.png"));

    player.type("请输入验证码", "1");
    player.tap("btn_login.png");
    EXPECT_TRUE(player.waits_for("手机号和验证码不匹配，请重试..."));
    // A field is found by the text that it shows, here the wrong code typed before, and the new
    // text replaces it.
    player.type("1", sandbox.identities().phone_code(phone));
    player.tap("btn_login.png");
    ASSERT_TRUE(reaches_lobby());
    EXPECT_EQ(store().user_data.phone, phone);
}

TEST_F(Logon, BindingRecordsTheNumberThatWasSent) {
    host.phone_number = "13900000000";
    ASSERT_TRUE(enters_lobby("ann"));
    // Emptied, so that the number found at the end can only come from the binding.
    store().user_data.phone.clear();
    int bound = 0;
    UIPhoneLogin::ShowPhoneLogin(true, UIPhoneLogin::type_binding);
    UIPhoneLogin::Instance()->set_bind_call_back([&] { ++bound; });
    player.tap("btn_get_code1.png");
    ASSERT_TRUE(player.waits_for("(59)"));

    // The button asked for a code for the host's number, but this one is for another, which is
    // then typed over it. The request and the store must both take the number in the field.
    const auto code = sandbox.identities().issue_phone_code(phone);
    player.type("13900000000", phone);
    // The plus sign tests the encoding: sent as it is, it would be read as a space in a query. It
    // has to arrive as %2B.
    player.type("请输入验证码", "1+2");
    player.tap("btn_quick_verify.png");
    EXPECT_TRUE(player.waits_for("验证码错误(2)"));
    // The countdown started at (59) a moment ago, so the button is back because of the refusal and
    // not because the time is up.
    EXPECT_TRUE(player.sees("btn_get_code1.png"));
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(sandbox.faults().received(Target::url(url_id::bind_phone)).at(0).query.at("code"), "1%2B2");

    player.type("1+2", code);
    player.tap("btn_quick_verify.png");
    EXPECT_TRUE(player.waits_for("手机绑定成功"));
    EXPECT_EQ(store().user_data.phone, phone);
    EXPECT_TRUE(store().have_right(right_bit::phone_bound));
    // The refused attempt did not call back, and the good one did so once.
    EXPECT_EQ(bound, 1);
    EXPECT_TRUE(player.waits_until_gone("title_phone2.png"));
}

TEST_F(Logon, AFailedWeChatLoginAlwaysLeavesTheButtons) {
    start();
    sandbox.faults().add(by_wechat, Fault::refuse(6, "授权已失效"), 1);
    player.tap("btn_wechat.png");
    wechat_agrees();
    EXPECT_TRUE(player.waits_for("授权已失效"));
    player.tap("立即重试");
    // A retry asks the host anew and does not send the refused token again.
    host_is_asked("wechat_login");
    host.answer(answer_kind::wechat_login, 1);
    EXPECT_TRUE(player.waits_for("微信登录失败，请重试..."));

    player.tap("btn_wechat.png");
    wechat_agrees();
    ASSERT_TRUE(reaches_lobby());

    sandbox.set_client_config("channelid", "22");
    // The restart repeats the WeChat logon by itself. On a host without that method it must end in
    // a hint and the buttons, not in an endless wait.
    host.lack("wechat_login");
    restart();
    EXPECT_TRUE(player.waits_for("微信登录接口调用失败，请重试..."));
    sees_choices();
}

TEST_F(Logon, AChannelLogonKeepsItsTokenForAReconnectAndIsRepeatedAtTheNextStart) {
    start();
    sandbox.faults().add(by_channel, Fault::drop(), 1);
    player.tap("btn_channel_1.png");
    // The second tap comes while the first is still under way. It gets a hint, and the host is
    // asked only once.
    player.tap("btn_channel_1.png");
    EXPECT_TRUE(player.waits_for("游戏正在登录中，请耐心等待..."));
    EXPECT_EQ(host.calls("channel_login").size(), 1u);
    channel_agrees();
    // The channel is not asked to agree again, so the reconnect has to use the token that it gave
    // before the connection was lost.
    player.tap("立即重连");
    ASSERT_TRUE(reaches_lobby());

    restart();
    // No button is tapped: the start itself asks the channel.
    host_is_asked("channel_login");
    host.answer(answer_kind::channel_login, 1);
    EXPECT_TRUE(player.waits_for("请重新登录!"));
    sees_choices();
}

// The next start logs on by itself and loses the connection on the way: a reconnect repeats that logon.
TEST_F(Logon, AReconnectRepeatsAnAutomaticChannelLogon) {
    start();
    player.tap("btn_channel_1.png");
    channel_agrees();
    ASSERT_TRUE(reaches_lobby());

    sandbox.faults().add(by_channel, Fault::drop(), 1);
    restart();
    channel_agrees();
    ASSERT_TRUE(player.waits_for("立即重连"));
    // Counted just before the tap, so that the reconnect stands out from the earlier requests.
    const int requests = sandbox.faults().count(by_channel), handshakes = sandbox.faults().count(handshake);
    player.tap("立即重连");
    ASSERT_TRUE(reaches_lobby());
    EXPECT_EQ(sandbox.faults().count(by_channel), requests + 1);
    // The reconnect sends the logon again but no further handshake.
    EXPECT_EQ(sandbox.faults().count(handshake), handshakes);
    // channel_agrees() has cleared the recorded calls, so a call found here would be a new one.
    EXPECT_TRUE(host.calls("channel_login").empty());
}

TEST_F(Logon, TheEntryServiceLeadsAwayFromADeadServer) {
    sandbox.set_client_login_port(1);
    start();
    // Only the start of the text is compared, which leaves the number in the brackets open.
    ASSERT_TRUE(player.waits_for_start("网络异常，请重新尝试连接("));
    player.tap("咨询客服");
    EXPECT_EQ(host.opened_urls.size(), 0u) << "no configuration has arrived yet";
    // The entry service's calls must have ended before its answer is changed, or it would be
    // unclear which of them got the new statements.
    web_is_quiet();

    sandbox.configure([&](Configuration& config) {
        // A line that is no statement comes first, and must not keep the one after it from setting
        // the right port.
        config.entry_statements = {"no statement", TestSandbox::login_port_statement(sandbox.port(Service::login))};
    });
    // This attempt still goes to the dead port, but the entry service is called again, and its
    // statement corrects the address. The next reconnect is the one that gets through.
    player.tap("立即重连");
    ASSERT_TRUE(player.waits_until([&] { return sandbox.faults().count(entry_service) == 3; }));
    web_is_quiet();
    player.tap("立即重连");
    EXPECT_TRUE(enters_lobby("bob"));
}

// Of thousands of statements the first thousand are run, and the logon goes on.
TEST_F(Logon, TheEntryServiceRunsAThousandStatementsAtMost) {
    sandbox.configure([](Configuration& config) {
        // Cleared first, so that the number in each name is also the statement's position:
        // entry_1000 is the last to be run and entry_1001 the first left out.
        config.entry_statements.clear();
        for (int i = 1; i <= 3'100; ++i) {
            config.entry_statements.push_back("insert into config values('entry_" + std::to_string(i) + "', 'x')");
        }
    });
    EXPECT_TRUE(enters_lobby("bob"));
    web_is_quiet();
    EXPECT_EQ(store().get_config_value("entry_1000"), "x");
    EXPECT_EQ(store().get_config_value("entry_1001"), "");
}

TEST_F(Logon, OnlyAVerifiedEntryServiceWithCodeOneChangesTheDatabase) {
    // The second half of a JSON object. Each call below puts the first half with its rescode in
    // front.
    const std::string statements = R"("resdata": ["update lobby set port = '1'"]})";
    // Starts the client with the given reply and returns the login port that it has stored
    // afterwards. That is 1 only if the statement in the reply was run.
    const auto port_after_start = [&](bool trusted, const std::string& body) {
        sandbox.faults().add(entry_service, Fault::reply(200, body));
        start();
        if (!trusted) HttpClient::instance().setExtraCaFile("");
        player.waits(0.02);
        web_is_quiet();
        std::string address;
        int port = 0;
        store().get_lobby_address(address, port);
        return port;
    };
    EXPECT_NE(port_after_start(false, R"({"rescode": 1, )" + statements), 1);
    EXPECT_NE(port_after_start(true, R"({"rescode": 0, )" + statements), 1);
    // The same good reply is ignored while logon_type_id is 2 and obeyed when it is 0. The case
    // that works comes last, as it changes the stored port for good.
    store().set_config_int("logon_type_id", 2);
    EXPECT_NE(port_after_start(true, R"({"rescode": 1, )" + statements), 1);
    store().set_config_int("logon_type_id", 0);
    EXPECT_EQ(port_after_start(true, R"({"rescode": 1, )" + statements), 1);
}

TEST_F(Logon, ReconnectingAfterAnAutomaticLogonSendsTheSavedAccount) {
    ASSERT_TRUE(enters_lobby("bob"));
    // The fault is set after the first log-on and serves once, so it hits the automatic one. No
    // popup has been filled in then, and the account can only be the saved one.
    sandbox.faults().add(by_account, Fault::drop(), 1);
    restart();
    player.tap("立即重连");
    ASSERT_TRUE(reaches_lobby());
    EXPECT_EQ(store().user_data.user_id, bob_id);
}

// A login server that takes the request, keeps the heartbeat and never answers: the wait ends, with a way on.
TEST_F(Logon, ALogonThatIsNeverAnsweredEndsInAQuestion) {
    start();
    sandbox.faults().add(by_account, Fault::hold());
    log_on_as("ann");
    EXPECT_TRUE(player.waits_for("网络异常，请重新尝试连接(7)"));
    // The fault has no count and would hold the next request as well, so it is cleared before the
    // reconnect.
    sandbox.faults().clear();
    player.tap("立即重连");
    EXPECT_TRUE(reaches_lobby());
}

// A list of addresses that cannot be used at all fails as an address that does not answer.
TEST_F(Logon, ALoginAddressThatCannotBeUsedIsToldAsAFailedConnection) {
    start();
    ASSERT_TRUE(player.waits_for("btn_tourist.png"));
    std::string addresses;
    int port = 0;
    store().get_lobby_address(addresses, port);
    // A bar separates the addresses. The piece with quotes is no host name, and it spoils the list
    // even though the addresses before it are good.
    store().lobby_address = addresses + "|\"bad\"";
    store().lobby_port = port;
    player.tap("btn_tourist.png");
    // The number tells the cases apart: (1) for a connection that failed, (7) above for a request
    // that was not answered.
    EXPECT_TRUE(player.waits_for("网络异常，请重新尝试连接(1)"));
}

TEST_F(Logon, EachRefusalHasItsBoxAndLeadsBackToTheButtons) {
    start();
    // Code, text shown, button to go on with, and whether the box offers the customer service. For
    // 5, 6 and 10 the server's own text is shown; 77 is a code without a case of its own and gets
    // the general one.
    const std::tuple<int, const char*, const char*, bool> refusals[] = {
        {5, "帐号已被冻结", "重新输入", false},
        {6, "帐号已被冻结", "立即重试", true},
        {10, "帐号已被冻结", "重新输入", true},
        {77, "登陆失败，请重新登陆", "重新输入", false}};
    for (const auto& [code, text, button, with_service] : refusals) {
        SCOPED_TRACE(code);
        sandbox.faults().add({9000, 9010}, Fault::refuse(code, "帐号已被冻结"), 1);
        player.tap("btn_tourist.png");
        ASSERT_TRUE(player.waits_for(text));
        // The buttons are out of sight while the box is open, and sees_choices() then checks that
        // they have come back.
        EXPECT_FALSE(player.sees("btn_tourist.png"));
        EXPECT_EQ(player.find("咨询客服") != nullptr, with_service);
        player.tap(button);
        sees_choices();
    }
}

TEST_F(Logon, AnOldVersionLeavesOnlyUpdatingOrLeaving) {
    sandbox.configure([](Configuration& config) { config.minimum_version = 101; });
    start();
    player.tap("立即更新");
    EXPECT_THAT(host.opened_urls, testing::ElementsAre(HasSubstr("/page/update")));
    // Opening the update page must not close the box, or the old version could be used after all.
    player.waits(1);
    EXPECT_TRUE(player.sees("游戏版本过低，请更新最新游戏"));
    for (const auto* button : buttons) EXPECT_FALSE(player.sees(button));

    player.presses_back();
    // Cancelling the question about leaving leads back to the version box and not to the buttons.
    player.tap("取消");
    EXPECT_TRUE(player.waits_for("游戏版本过低，请更新最新游戏"));
    player.waits(0.2);
    player.presses_back();
    player.tap("确定");
    EXPECT_TRUE(player.waits_until([] { return Director::instance().hasEnded(); }));
}

TEST_F(Logon, TheBackKeyIsTheChannelsWhenItHasALogin) {
    start();
    sees_choices();
    player.presses_back();
    // The hall's own question must not show beside the channel's.
    EXPECT_FALSE(player.sees("是否要关闭"));
    host_is_asked("channel_logout");
    host.answer(answer_kind::channel_logout, 0);
    EXPECT_TRUE(player.waits_until([] { return Director::instance().hasEnded(); }));
}

TEST_F(Logon, ALongAbsenceStartsOverWhileTheOldSceneIsStillAwaitingItsPackage) {
    sandbox.faults().add("/download/games/5000/", Fault::hold());
    log_on_as("ann");
    // The download must be under way before the absence, since the point is an old scene that
    // still waits for it.
    ASSERT_TRUE(player.waits_until([&] { return sandbox.faults().count("/download/games/5000/") > 0; }));
    player.saves_screen("logon_progress");

    // Holding the handshake keeps the new logon at its very start, so nothing but the old scene
    // could lead on to the lobby.
    sandbox.faults().add(handshake, Fault::hold());
    lifecycle::enter_background();
    player.skips(2000);
    lifecycle::enter_foreground();
    host.answer_message_box("ok");
    // One handshake from the first log-on and one from the start after the absence.
    ASSERT_TRUE(player.waits_until([&] { return sandbox.faults().count(handshake) == 2; }));

    // Only the package is let go. The old scene's wait ends, and the time given below would let it
    // change the scene if it still could.
    sandbox.faults().clear("/download/games/5000/");
    ASSERT_TRUE(player.waits_until([] { return store().get_local_game_version(package::hall_resources) == 1; }));
    player.waits(0.2);
    EXPECT_EQ(store().get_curr_scene(), scene_id::logon);
    sandbox.faults().clear();
    EXPECT_TRUE(reaches_lobby());
}

TEST_F(Logon, TakesAnAccountFromANotification) {
    start();
    sees_choices();
    // Without data, without a password and with another command's name: none of these may start a
    // logon.
    for (const auto* ignored : {"do_account_login", "do_account_login:ann|", "other:ann|123456"}) {
        NotificationCenter::instance().post(notification::logon_data, ignored);
        EXPECT_TRUE(player.sees("btn_tourist.png")) << ignored;
    }
    NotificationCenter::instance().post(notification::logon_data, "do_account_login:ann|123456");
    EXPECT_TRUE(reaches_lobby());
}

TEST_F(Logon, TheOperatorGestureNeedsItsWholeSequence) {
    start();
    sees_choices();
    // The upper left, lower left and lower right corner, as y grows upwards.
    const Point corners[] = {{10, 630}, {10, 10}, {visible_size().width - 10, 10}};
    // The gesture is three taps on each corner in turn. The first run has only two on the first
    // corner and comes to nothing. The second is right but one tap short, and the single tap that
    // follows completes it.
    for (const int corner : {0, 0, 1, 1, 1, 2, 2, 2, 0, 0, 0, 1, 1, 1, 2, 2}) player.tap_at(corners[corner]);
    EXPECT_FALSE(player.sees("正式登录"));
    player.tap_at(corners[2]);
    EXPECT_TRUE(player.sees("正式登录"));
}

}  // namespace
