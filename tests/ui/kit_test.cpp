/*
 * Checks the panel instances of a scene, the row pool of a scroll view and the life of a WebCall
 * from sending to a late reply. The Web fixture runs a scripted server that echoes what it
 * receives, so a test posts the very JSON it wants to be answered with. A test that needs a reply
 * to be late raises `held` before sending, steps frames with pass(), and then calls
 * wait_for_replies(), which lowers the flag and runs until nothing is pending. Effects of a reply
 * can be checked only after that. Handlers leave their marks in local counters or strings, or in
 * the store.
 */
#include <gmock/gmock.h>

#include <atomic>
#include <chrono>

#include "support/panel_fixture.h"
#include "support/scripted_server.h"
#include "ui/panel.h"

using namespace hall;
using test::ScriptedServer;

namespace {

// The tests take this picture being on screen as the sign that the loading overlay is up.
constexpr auto spinner = "common_new/loading/Loading.png";

// A minimal panel that records what it sees, so that tests can compare the panels of two scenes.
struct Panel : Layout {
    bool init() override {
        // Asking for the instance from inside init() must find this very panel. If it were
        // registered only after init(), the call would build another panel, whose init() would ask
        // again, without end.
        found_in_init = ui::instance<Panel>();
        ui::observe(this, "news", &Panel::on_news);
        return true;
    }
    void on_news() {
        ++news;
        // Overwritten by each post, so it tells whether a main layer could be reached during the
        // latest one.
        had_layer = ui::main_layer() != nullptr;
    }

    Panel* found_in_init = nullptr;
    int news = 0;
    bool had_layer = false;
};

void post_news() { NotificationCenter::instance().post("news"); }

using Kit = test::PanelFixture;

TEST_F(Kit, AnInstanceAndItsObserverBelongToOneScene) {
    EXPECT_EQ(ui::find_instance<Panel>(), nullptr);
    // The reference keeps this panel alive beyond its scene, so its counter can still be read, and
    // its address cannot be given to the next panel, which the inequality below relies on.
    RefPtr<Panel> old = ui::instance<Panel>(105);
    EXPECT_EQ(old->found_in_init, old);
    EXPECT_EQ(old->getZOrder(), 105);
    EXPECT_EQ(ui::instance<Panel>(), old);

    start_next_scene();
    auto* fresh = ui::instance<Panel>();
    EXPECT_NE(fresh, old);
    // No frame has run since the scene change began, so this post still reaches both panels. The
    // frames of the wait complete the change, and the second post reaches the new panel alone: the
    // old one counts 1, the new one 1 + 1 = 2.
    post_news();
    player.waits(0.1);
    post_news();
    EXPECT_EQ(old->news, 1);
    EXPECT_EQ(fresh->news, 2);

    // Letting go of the old panel must not wipe out the lookup entry that now belongs to the new
    // one.
    old = nullptr;
    EXPECT_EQ(ui::find_instance<Panel>(), fresh);
    fresh->removeFromParent();
    EXPECT_EQ(ui::find_instance<Panel>(), nullptr);
}

TEST_F(Kit, NothingIsBuiltWithoutAMainLayer) {
    // Held so that the layer can still be inspected once its scene is gone.
    const RefPtr<Node> kept = layer();
    Director::instance().removeCurrScene();
    UIHinting::ShowHinting("提示");
    UILoading::ShowLoading(true);
    UIMessageBoxEx::ShowMessageBox({.text = "问题"});
    EXPECT_EQ(ui::instance<Panel>(), nullptr);
    EXPECT_TRUE(kept->getChildren().empty());
}

TEST_F(Kit, RowsAreReusedAndPlacedFromTheTop) {
    auto* view = ui::add_scroll_view(layer(), {770, 300});
    ui::RowPool<Widget> rows;
    const auto reload = [&](int count) {
        // Every row goes back to the pool first, so the loop reuses existing rows and builds new
        // ones only when the pool runs short.
        rows.release_all();
        while (count-- > 0) rows.take(view);
        ui::place_in_grid(view, rows, {.columns = 4, .cell = {192, 206}, .first = {96, 103}});
    };
    reload(5);
    auto* fifth = rows[4];
    // Five rows in four columns need two lines, 2 * 206 = 412 high, which is more than the view's
    // 300. The fifth is first in the second line: x = 96, y = 412 - 103 - 206 = 103.
    EXPECT_EQ(fifth->getPosition(), Point(96, 103));
    reload(2);
    // One line is only 206 high, so the view's own height of 300 counts instead and the rows still
    // hang from the top: y = 300 - 103 = 197, x = 96 + 192 = 288.
    EXPECT_EQ(rows[1]->getPosition(), Point(288, 197));
    // A released row is hidden but stays a child of the container. That is why this pointer is
    // still valid and the container still holds five children.
    EXPECT_FALSE(fifth->isVisible());
    EXPECT_EQ(view->getInnerContainer()->getChildren().size(), 5u);
}

// Adds a server and a panel to the scene. The handler of the server and the test body share the
// two hold flags and the counter, which are atomic for that reason.
class Web : public test::PanelFixture {
protected:
    // This body runs before the members are destroyed. A handler still looping on a flag is let go
    // here; otherwise it would never return while the server shuts down.
    ~Web() override { held = held_apart = false; }

    // The server answers a POST or a PUT with the request's body, and a GET with its target.
    WebCall answered_with(const std::string& body) { return WebCall(server.url("/")).post(body); }
    // Lowers `held` for good, so a test that wants to hold another reply must raise it again;
    // `held_apart` is left as it is. A failed ASSERT returns from this helper only, and the
    // calling test goes on.
    void wait_for_replies() {
        held = false;
        ASSERT_TRUE(player.waits_until([] { return HttpClient::instance().pendingCount() == 0; }));
    }
    // Steps the frames by hand, since the player would wait for the reply.
    void pass(double seconds) {
        // One update follows the whole skip, so pass(14.9) is a single long frame rather than many
        // short ones.
        player.skips(seconds);
        Director::instance().update();
    }

    std::atomic<bool> held = false, held_apart = false;  // all requests, or those to "/apart"
    std::atomic<int> arrived = 0;
    // Declared after the flags and the counter that its handler uses, so it is built after them
    // and destroyed before them.
    ScriptedServer server{[this](const std::string& request) {
        // Counted before the hold, so a test can tell that a request has reached the server while
        // its reply is still kept back.
        ++arrived;
        const auto target = ScriptedServer::target_of(request);
        while (held || (held_apart && target.starts_with("/apart"))) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The body starts after the blank line that ends the headers; the 4 skips the "\r\n\r\n"
        // itself.
        const auto body = request.starts_with("GET") ? target : request.substr(request.find("\r\n\r\n") + 4);
        return ScriptedServer::reply(target == "/down" ? 500 : 200, body);
    }};
    // Built while the fixture is being constructed, so the base class must have a main layer up by
    // then: without one, instance() returns null.
    Panel* panel = ui::instance<Panel>();
};

TEST_F(Web, FillsTheTemplate) {
    store().user_data.user_id = 7;
    // WebCall(47) finds this entry by its number. {USERID} is filled from the store without being
    // passed in, and the other three placeholders come from the call.
    store().url_table.push_back({47, "", server.url("/t?u={USERID}&g={GOLD}&a={RAW}&b={CODE}")});
    std::string target;
    // The gold amount does not fit in 32 bits and must arrive whole. with() inserts its text
    // unchanged, so the comma survives, while with_encoded() turns "1&x" into "1%26x"; a bare &
    // would begin a new parameter.
    WebCall(47)
        .with("{GOLD}", 5'000'000'000)
        .with("{RAW}", "a,b")
        .with_encoded("{CODE}", "1&x")
        .send_raw(panel, [&](const HttpResponse& response) { target = response.body; });
    wait_for_replies();
    EXPECT_EQ(target, "/t?u=7&g=5000000000&a=a,b&b=1%26x");
}

TEST_F(Web, EachOutcomeGoesItsOwnWay) {
    std::string trace;
    const auto note = [&](const char* step) { return [&trace, step] { trace += step; }; };
    const auto wrong_type = R"({"rescode":1,"resdata":"five"})";
    // Data of the wrong type reads as 0 unless strict() gives it a handler. A refusal with no
    // handler shows the server's message with the code added, "(-3)", and its %s must come out as
    // plain text; the award envelope reads other field names and adds no code. Only a reply that
    // cannot be parsed or a failed request reaches on_failure.
    const struct {
        WebCall call;
        std::string trace, hint;
    } cases[] = {
        {answered_with(R"({"rescode":1,"resdata":5})"), "5", ""},
        {answered_with(wrong_type), "0", ""},
        {answered_with(wrong_type).strict(note("wrong")), "wrong", ""},
        {answered_with(R"({"rescode":-3,"resmsg":"自理"})").on_refusal(note("refused")), "refused", ""},
        {answered_with(R"({"Result_code":1,"Result_data":8})").award_envelope(), "8", ""},
        {answered_with(R"({"rescode":-3,"resmsg":"100%s不足"})"), "", "100%s不足(-3)"},
        {answered_with(R"({"Result_code":2,"Result_msg":"已领取"})").award_envelope(), "", "已领取"},
        {answered_with("<html>"), "failed", "解析失败"},
        {WebCall(server.url("/down")), "failed", "请求失败"},
    };
    // Each case is copied, since the array is const and the call is still to be configured.
    for (auto [call, expected, hint] : cases) {
        trace.clear();
        call.busy().hint_failure("请求失败", "解析失败").on_finish(note("end ")).on_failure(note("failed"));
        call.send(panel, [&](const WebReply& reply) { trace += std::to_string(reply.data.i32()); });
        EXPECT_TRUE(player.sees(spinner));
        wait_for_replies();
        EXPECT_FALSE(player.sees(spinner));
        // The finish handler comes first in every case, before the handler for the outcome.
        EXPECT_EQ(trace, "end " + expected);
        if (hint.empty()) {
            // This asks that no hint panel exists at all, not just that none is showing, so the
            // cases without a hint must stand before those that raise one.
            EXPECT_EQ(ui::find_instance<UIHinting>(), nullptr);
        } else {
            ASSERT_TRUE(player.waits_for(hint));
            // Lookups by text also accept a part of it, so the full text is compared to catch
            // anything added or missing.
            EXPECT_EQ(player.find(hint)->shownText(), hint);
        }
    }
}

// No server at all has no status to show: that is the no-response text, apart from a refused request's.
TEST_F(Web, NoResponseIsToldApartFromAFailedRequest) {
    const std::pair<WebCall, std::string> cases[] = {
        {WebCall("http://127.0.0.1:1/"), "无响应"},
        {WebCall(server.url("/down")), "请求失败(500)"},
        {answered_with("<html>"), "解析失败"},
    };
    for (auto [call, hint] : cases) {
        // With three texts the first is for no response, the second for a failed request and the
        // third for a reply that cannot be parsed. {STATUS} becomes the status, so 500 gives
        // "请求失败(500)".
        call.hint_failure("无响应", "请求失败({STATUS})", "解析失败").send(panel, [] {});
        wait_for_replies();
        ASSERT_TRUE(player.waits_for(hint));
        EXPECT_EQ(player.find(hint)->shownText(), hint);
    }
}

TEST_F(Web, OnlyASlowCallShowsTheOverlay) {
    answered_with("{}").busy_if_slow().ignore_refusal().send(panel, [] {});
    // Replies are dispatched directly with no frame in between, so the call is answered before any
    // time passes. The wait that follows shows that the overlay does not turn up afterwards
    // either.
    ASSERT_TRUE(test::repeat_until([] { HttpClient::instance().dispatchReplies(); },
                                   [] { return HttpClient::instance().pendingCount() == 0; }));
    player.waits(1);
    EXPECT_FALSE(player.sees(spinner));

    held = true;
    answered_with("{}").busy_if_slow("加载中").ignore_refusal().send(panel, [] {});
    // Three passes make 0.3 s and the next three 0.6 s, so the delay before the overlay must end
    // between the two.
    for (int i = 0; i < 3; ++i) pass(0.1);
    EXPECT_FALSE(player.sees(spinner));
    for (int i = 0; i < 3; ++i) pass(0.1);
    EXPECT_TRUE(player.sees("加载中"));
    wait_for_replies();
    EXPECT_FALSE(player.sees(spinner));
}

TEST_F(Web, ALateReplyReachesTheStoreButNotTheNextScene) {
    held = true;
    // A weak reference does not keep the panel alive. It shows that the pending call does, past
    // the end of its scene, and that the panel is freed once the reply has been handled.
    const WeakRef<Panel> old = panel;
    answered_with(R"({"rescode":1,"resdata":900})").busy().send(panel, [](const WebReply& reply) {
        store().set_self_gold(reply.data.i64());
        post_news();
        UIMessageBoxEx::ShowMessageBox({.text = "成功"});
    });
    start_next_scene();
    pass(0.1);
    auto* fresh = ui::instance<Panel>();
    // This overlay belongs to the new scene. The end of the old busy() call must not take it down.
    UILoading::ShowLoading(true, "正在进入");
    EXPECT_TRUE(old);

    wait_for_replies();
    EXPECT_EQ(store().get_self_gold(), 900);
    // The handler's post reaches the new panel, which finds a main layer, yet the message box that
    // the same handler asks for is not shown.
    EXPECT_TRUE(fresh->had_layer);
    EXPECT_TRUE(player.sees("正在进入"));
    EXPECT_EQ(ui::find_instance<UIMessageBoxEx>(), nullptr);
    EXPECT_FALSE(old);
}

TEST_F(Web, ALateReplyThatMayShowAnywhereShowsInTheNextScene) {
    held = true;
    // The same late reply as in the test above, but this setting lets its message box appear in
    // whichever scene is running.
    answered_with(R"({"rescode":1})").late_reply(LateReply::shows_in_current_scene).send(panel, [] {
        UIMessageBoxEx::ShowMessageBox({.text = "成功"});
    });
    start_next_scene();
    pass(0.1);
    wait_for_replies();
    EXPECT_NE(ui::find_instance<UIMessageBoxEx>(), nullptr);
    EXPECT_TRUE(player.sees("成功"));
}

TEST_F(Web, AReplyNeverReachesAnotherPlayer) {
    store().user_data.user_id = 7;
    answered_with(R"({"rescode":1})").send(panel, [] { store().set_self_gold(900); });
    start_next_scene();
    // The call went out for user 7. With user 8 in the store when the reply is handled, the
    // handler is skipped and the gold stays 0.
    store().user_data.user_id = 8;
    wait_for_replies();
    EXPECT_EQ(store().get_self_gold(), 0);
}

// The overlay tapped away frees nothing: the second tap is refused until the first is answered.
TEST_F(Web, OneThatMovesMoneyIsOutAloneUntilItsReply) {
    // Both purchases name this one object, and that is what makes the second see the first still
    // out.
    static request_purpose buying;
    held = true;
    int paid = 0, finished = 0;
    const auto buy = [&] {
        answered_with(R"({"rescode":1})").busy().one_at_a_time(buying).on_finish([&] { ++finished; }).send(panel, [&] {
            ++paid;
        });
    };
    buy();
    // The first request has to be at the server before the second tap. A count that is still 1
    // later on then proves that the second was never sent.
    ASSERT_TRUE(player.waits_until([&] { return arrived == 1; }));
    UILoading::ShowLoading(false);
    buy();
    EXPECT_TRUE(player.waits_for("上一笔操作正在处理中，请稍候..."));
    // This one comes from the refused tap, which finishes at once. The first purchase adds its own
    // with its reply and the third makes 3.
    EXPECT_EQ(finished, 1);
    wait_for_replies();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(arrived, 1);
    buy();
    wait_for_replies();
    EXPECT_EQ(paid, 2);
    EXPECT_EQ(finished, 3);
}

// After the deadline the player has a way on, and a reply that moved money still counts once; one that would start a
// payment the player was told had failed does not.
TEST_F(Web, TheDeadlineEndsTheWaitAndALaterReplyCountsOnce) {
    static request_purpose buying;
    for (const bool dropped : {false, true}) {
        held = true;
        int paid = 0, finished = 0, failed = 0;
        auto call = answered_with(R"({"rescode":1})")
                        .busy()
                        .one_at_a_time(buying)
                        .hint_failure("购买失败,请稍后再试")
                        .on_finish([&] { ++finished; })
                        .on_failure([&] { ++failed; });
        if (dropped) call.drop_after_deadline();
        call.send(panel, [&] { ++paid; });
        // 14.9 s and then 0.1 s more put the deadline at 15 s.
        pass(14.9);
        EXPECT_TRUE(player.sees(spinner));
        pass(0.1);
        EXPECT_FALSE(player.sees(spinner));
        EXPECT_TRUE(player.waits_for("购买失败,请稍后再试"));
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(failed, 1);
        // The purpose is free again at the deadline, before the reply, so the player can try
        // again.
        EXPECT_TRUE(!buying.is_taken());
        wait_for_replies();
        // The late reply runs the success handler once, or not at all after drop_after_deadline().
        // In neither case does it repeat the finish or failure handler, which already ran at the
        // deadline.
        EXPECT_EQ(paid, dropped ? 0 : 1);
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(failed, 1);
    }
    // A wait that names no text of its own is still told.
    held = true;
    answered_with("{}").busy().send(panel, [] {});
    pass(15);
    EXPECT_TRUE(player.waits_for("服务器响应超时，请稍后再试"));
}

// Readings answered out of order: one that a later reading's reply has overtaken changes nothing.
TEST_F(Web, AReadingOvertakenByALaterOneIsDropped) {
    request_purpose reading;
    std::vector<std::string> applied;
    int finished = 0;
    const auto read = [&](const std::string& path) {
        WebCall(server.url(path))
            .newest_only(reading)
            .on_finish([&] { ++finished; })
            .send_raw(panel, [&, path](const HttpResponse&) { applied.push_back(path); });
    };
    // Only the older request is held back, so the newer one is answered first.
    held_apart = true;
    read("/apart/older");
    read("/newer");
    ASSERT_TRUE(player.waits_until([&] { return applied.size() == 1; }));
    held_apart = false;
    ASSERT_TRUE(player.waits_until([] { return HttpClient::instance().pendingCount() == 0; }));
    EXPECT_EQ(applied, std::vector<std::string>{"/newer"});
    // The overtaken reading still runs its finish handler, so whatever that handler undoes is not
    // left hanging.
    EXPECT_EQ(finished, 2);

    // Readings answered in the order they were sent are both applied: a dropped one leaves nothing
    // behind that blocks the next.
    read("/first");
    ASSERT_TRUE(player.waits_until([&] { return applied.size() == 2; }));
    read("/second");
    wait_for_replies();
    EXPECT_EQ(applied, (std::vector<std::string>{"/newer", "/first", "/second"}));
}

}  // namespace
