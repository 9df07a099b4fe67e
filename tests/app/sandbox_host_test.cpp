/*
 * Runs the desktop host against a sandbox with its own web service and ledger, and plays the
 * person at the window by tapping buttons. A request returns at once whether it was started; its
 * outcome arrives later through host_answers, which the tests wait for. The host is set before the
 * lifecycle begins and taken away after it has stopped.
 */
#include "desktop/sandbox_host.h"

#include <gtest/gtest.h>

#include "app/lifecycle.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "support/player.h"
#include "support/sandbox_fixture.h"

namespace {

using namespace hall;

class SandboxHost : public testing::Test {
protected:
    void SetUp() override {
        set_host(&host);
        // A failure here skips the test body, but TearDown still runs.
        ASSERT_EQ(lifecycle::prepare(sandbox.resources(), sandbox.data()), "");
        lifecycle::init_renderer(1280, 720);
        Director::instance().replaceScene(Scene::create());
        get_share_global_data()->module_mask = module_bit::share_wechat;
    }
    void TearDown() override {
        lifecycle::stop();
        set_host(nullptr);
    }

    host_answer next_answer(answer_kind kind) {
        std::optional<host_answer> answer;
        // Once an answer is held, the condition no longer calls take(), so a second answer is not
        // swallowed. If none comes, the failure is recorded and a default answer returned.
        EXPECT_TRUE(player.waits_until([&] { return answer || (answer = host_answers::take(kind)); }));
        return answer.value_or(host_answer{});
    }

    test::TestSandbox sandbox;
    // Built from the sandbox's folder and address, so it has to be declared after `sandbox`.
    desktop::SandboxHost host{sandbox.data(), sandbox.web_url()};
    test::Player player;
};

TEST_F(SandboxHost, ALoginSucceedsOnlyWhenTheSandboxAnswers) {
    ASSERT_TRUE(class_tools::channel_wechat_login({}));
    const auto code = next_answer(answer_kind::wechat_login);
    EXPECT_EQ(code.code, 0);
    EXPECT_NE(code.text, "");

    sandbox.stop(test::Service::web);
    // The request still starts without the web service; only the answer tells of the failure.
    ASSERT_TRUE(class_tools::channel_login({}));
    EXPECT_NE(next_answer(answer_kind::channel_login).code, 0);
}

TEST_F(SandboxHost, AShareIsThePlayersChoice) {
    for (const auto& [button, shared] : {std::pair{"分享", true}, {"取消", false}}) {
        ASSERT_TRUE(class_tools::share_wechat("一起来玩", "房号 123456", "", "http://a", 1));
        player.tap(button);
        EXPECT_EQ(next_answer(answer_kind::wechat_share).code == 0, shared);
    }
    EXPECT_FALSE(class_tools::share_wechat_image(sandbox.data() + "missing.png", 0));
}

TEST_F(SandboxHost, AnOrderIsCreditedOnceAndOnlyWhenThePlayerPays) {
    sandbox.ledger().execute("insert into orders values('N1', ?, 'gold_6', 1, 3002, 60000, 0, 0, 0)", {test::bob_id});
    const auto before = sandbox.ledger().user(test::bob_id).gold;
    // `credited` is the total since `before`, not the gain of one step. Paying N1 again is
    // answered as paid, but the gold stays at before + 60000 instead of reaching before + 120000.
    // The cancelled first step must leave the order payable.
    const struct {
        const char *order, *button;
        payment_result result;
        int credited;
    } steps[] = {{"N1", "取消", payment_result::failed, 0},
                 {"unknown", "支付", payment_result::failed, 0},
                 {"N1", "支付", payment_result::paid, 60000},
                 {"N1", "支付", payment_result::paid, 60000}};
    for (const auto& step : steps) {
        ASSERT_TRUE(hand_over_payment(payment_channel::alipay, {step.order, "gold_6", "6万金币", 6, test::bob_id}));
        player.tap(step.button);
        EXPECT_TRUE(
            player.waits_until([&] { return host_answers::take_payment(payment_channel::alipay) == step.result; }));
        EXPECT_EQ(sandbox.ledger().user(test::bob_id).gold, before + step.credited);
    }
}

}  // namespace
