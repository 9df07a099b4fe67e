/*
 * Sends requests to scripted servers in the same process and checks what the client reports back.
 * answer picks a reply by the request's target and echoes the request when nothing else matches,
 * so a test can read in the response body what went over the wire. A test sends first and then
 * calls dispatchReplies until its callback has run, mostly through fetch. Log sinks, redirect
 * rules and clocks that a test sets refer to its own locals, so the test takes them back before it
 * returns.
 */
#include "engine/io/http_client.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/shared.h"
#include "support/paths.h"
#include "support/scripted_server.h"
#include "support/wakes.h"

using namespace engine;
using namespace std::string_literals;
using test::ScriptedServer;

namespace {

// 16 << 20 is 16,777,216 bytes. A body of exactly this size must arrive and one of a byte more
// must fail, so the number has to match the bound that the client keeps.
constexpr std::size_t largest_reply = 16 << 20;

// Some cases compare the whole target and some only the path before '?': /largest takes a query,
// while /missing?x would fall through to the echo with status 200.
std::string answer(const std::string& request) {
    const auto target = ScriptedServer::target_of(request);
    if (target == "/silent") return "";
    const auto path = target.substr(0, target.find('?'));
    if (path == "/largest") return ScriptedServer::reply(200, std::string(largest_reply, 'x'));
    if (path == "/too-long") return ScriptedServer::reply(200, std::string(largest_reply + 1, 'x'));
    // No length: only counting the bytes as they come can stop it.
    if (path == "/unmeasured") return "HTTP/1.1 200 OK\r\n\r\n" + std::string(largest_reply + 4096, 'x');
    if (target == "/missing") return ScriptedServer::reply(404, "gone");
    if (target == "/moved") return ScriptedServer::reply(302, "", "Location: /echo\r\n");
    if (target == "/to-file") return ScriptedServer::reply(302, "", "Location: file:///etc/passwd\r\n");
    if (target == "/loop") return ScriptedServer::reply(302, "", "Location: /loop\r\n");
    // "/send/307?http://elsewhere/" answers that status, with the query as the place.
    if (path.starts_with("/send/")) {
        // The size of the literal counts its closing zero, so it is 6, the length of "/send/" with
        // its second slash: "/send/307" leaves "307".
        const auto status = std::stoi(path.substr(std::size("/send")));
        // Cuts at the first '?', so the place may have a query of its own:
        // "/send/302?A/send/301?B" sends on to "A/send/301?B".
        return ScriptedServer::reply(status, "", "Location: " + target.substr(target.find('?') + 1) + "\r\n");
    }
    return ScriptedServer::reply(200, request);
}

class Http : public testing::Test {
protected:
    // The destructor's body runs before the members go, so the shared objects are destroyed while
    // the server still stands.
    ~Http() override { destroy_shared_objects(); }

    static bool dispatch_until(const std::function<bool()>& condition) {
        return test::repeat_until([] { HttpClient::instance().dispatchReplies(); }, condition);
    }

    // Makes a plain call of the callback interface: it puts its own on_reply in the request, sends
    // it and dispatches until the reply is stored. If none comes, value() throws and the test
    // fails.
    static HttpResponse fetch(HttpRequest request) {
        std::optional<HttpResponse> response;
        request.on_reply = [&](const HttpResponse& reply) { response = reply; };
        HttpClient::instance().send(std::move(request));
        EXPECT_FALSE(response) << "answered before send returned";
        EXPECT_TRUE(dispatch_until([&] { return response.has_value(); }));
        return response.value();
    }

    ScriptedServer server{answer};
};

TEST_F(Http, CarriesBinaryBodiesHeadersAndTheTag) {
    const auto body = "a\0\xff\r\n"s + std::string(100'000, 'z');
    for (const auto& [method, name] : {std::pair{HttpMethod::post, "POST /echo "}, {HttpMethod::put, "PUT /echo "}}) {
        const auto response = fetch({method, server.url("/echo"), body, {"X-Kind: head"}, "upload"});
        EXPECT_TRUE(response.succeeded);
        EXPECT_EQ(response.tag, "upload");
        EXPECT_TRUE(response.body.starts_with(name) && response.body.ends_with("\r\n\r\n" + body));
        EXPECT_NE(response.body.find("\r\nX-Kind: head\r\n"), std::string::npos);
    }
}

TEST_F(Http, AReplyWakesTheMainLoopOnceItCanBeDelivered) {
    for (const auto& url : {server.url("/echo"), std::string()}) {
        const test::Wakes wakes;
        std::optional<HttpResponse> response;
        HttpClient::instance().send({.url = url, .on_reply = [&](const HttpResponse& reply) { response = reply; }});
        ASSERT_TRUE(wakes.come_after(0)) << url;
        // A single dispatch has to do: a wake sent before the reply was ready would leave the
        // response empty here.
        HttpClient::instance().dispatchReplies();
        ASSERT_TRUE(response) << url;
        EXPECT_EQ(response->succeeded, !url.empty());
    }
}

TEST_F(Http, EscapesOnlyWhatARequestLineCannotCarry) {
    // Each pair holds the query given and the one expected. Spaces, control bytes, '#' and bytes
    // above 127 become %XX, while quotes, braces and ready escapes such as %2F stay. An escaped
    // line break keeps "Host: x" inside the address instead of starting a header of its own.
    const std::pair<std::string, std::string> queries[] = {
        {R"(p={"a":"b\n"}&q=[1|2]+%2F)", R"(p={"a":"b\n"}&q=[1|2]+%2F)"},
        {"p=a b\r\nHost: x", "p=a%20b%0D%0AHost:%20x"},
        {"p=\xc4\xe3#1\0&q=2"s, "p=%C4%E3%231%00&q=2"},
    };
    for (const auto& [given, sent] : queries) {
        EXPECT_EQ(ScriptedServer::target_of(fetch({.url = server.url("/echo?" + given)}).body), "/echo?" + sent);
    }
}

TEST_F(Http, EveryRequestIsAnsweredWithItsOutcome) {
    const auto closed_port = ScriptedServer(answer).url("/");
    // A reply alone is no success: 404 fails with its status kept, and the redirect to a file is
    // not taken, so its own 302 is the outcome. Without any HTTP reply the status is 0.
    const std::tuple<std::string, bool, int> cases[] = {
        {server.url("/moved"), true, 200},
        {server.url("/missing"), false, 404},
        {server.url("/to-file"), false, 302},
        {"file://" + test::source_path("CMakeLists.txt"), false, 0},
        {closed_port, false, 0},
        {"", false, 0},
    };
    for (const auto& [url, succeeded, status] : cases) {
        const auto response = fetch({.url = url});
        EXPECT_EQ(response.succeeded, succeeded) << url;
        EXPECT_EQ(response.status, status) << url;
    }
}

TEST_F(Http, AReplyPastItsBoundFailsWithoutItsBodyAndIsLoggedWithoutTheAddress) {
    std::vector<std::string> lines;
    set_log_sink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    const auto largest = fetch({.url = server.url("/largest?session=s3cr3t")});
    EXPECT_TRUE(largest.succeeded);
    EXPECT_EQ(largest.body.size(), largest_reply);
    EXPECT_TRUE(lines.empty());
    for (const auto* target : {"/too-long?session=s3cr3t", "/unmeasured?session=s3cr3t"}) {
        lines.clear();
        const auto response = fetch({.url = server.url(target)});
        EXPECT_FALSE(response.succeeded) << target;
        EXPECT_TRUE(response.body.empty()) << target;
        ASSERT_EQ(lines.size(), 1u) << target;
        EXPECT_THAT(lines[0], testing::HasSubstr("127.0.0.1"));
        EXPECT_THAT(lines[0], testing::Not(testing::HasSubstr("s3cr3t")));
    }
    set_log_sink({});
    EXPECT_TRUE(fetch({.url = server.url("/echo")}).succeeded);
}

// Every hop is put to the rule, as the first address was by whoever sent the request.
TEST_F(Http, ARedirectIsTakenOnlyWhereTheRuleLetsItGo) {
    std::vector<std::string> asked;
    const ScriptedServer elsewhere([](const std::string& request) { return ScriptedServer::reply(200, request); });
    const auto away = elsewhere.url("/took?s=s3cr3t");
    HttpClient::instance().setRedirectRule([&](const std::string& url) {
        asked.push_back(url);
        return !url.starts_with(elsewhere.url(""));
    });
    std::vector<std::string> lines;
    set_log_sink([&](LogLevel, const std::string& line) { lines.push_back(line); });

    const auto kept = fetch({.method = HttpMethod::post, .url = server.url("/send/307?" + away), .body = "s3cr3t"});
    EXPECT_FALSE(kept.succeeded);
    EXPECT_EQ(kept.status, 307);
    EXPECT_THAT(asked, testing::ElementsAre(away));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], testing::HasSubstr("not redirected"));
    EXPECT_THAT(lines[0], testing::Not(testing::HasSubstr("s3cr3t")));

    // Through a hop that the rule allows, to one that it does not.
    asked.clear();
    // The rule allows the hop to server and refuses the one to elsewhere, so the outcome is the
    // second reply, 301.
    EXPECT_EQ(fetch({.url = server.url("/send/302?" + server.url("/send/301?" + away))}).status, 301);
    EXPECT_THAT(asked, testing::ElementsAre(server.url("/send/301?" + away), away));

    // A request's own rule comes first; a redirected form is sent again only by 307 and 308.
    const auto anywhere = [](const std::string&) { return true; };
    // A POST becomes a GET without its body after 302 and 303, while the PUT keeps its method and
    // body even after 301.
    const std::tuple<int, HttpMethod, std::string> hops[] = {
        {307, HttpMethod::post, "POST /took"}, {308, HttpMethod::put, "PUT /took"},
        {303, HttpMethod::post, "GET /took"},  {302, HttpMethod::post, "GET /took"},
        {301, HttpMethod::put, "PUT /took"},
    };
    for (const auto& [status, method, line] : hops) {
        const auto taken = fetch({.method = method,
                                  .url = server.url("/send/" + std::to_string(status) + "?" + away),
                                  .body = "form",
                                  .may_redirect_to = anywhere});
        // The rule set on the client would refuse this address, so success shows that the
        // request's own rule was the one asked.
        EXPECT_TRUE(taken.succeeded) << status;
        EXPECT_TRUE(taken.body.starts_with(line)) << status;
        EXPECT_EQ(taken.body.ends_with("\r\n\r\nform"), line != "GET /took") << status;
    }
    set_log_sink({});
    HttpClient::instance().setRedirectRule({});
}

TEST_F(Http, ARequestFollowsAtMostTenRedirects) {
    int hops = 0;
    const auto counted = [&](const std::string&) { return ++hops > 0; };
    const auto response = fetch({.url = server.url("/loop"), .may_redirect_to = counted});
    EXPECT_FALSE(response.succeeded);
    EXPECT_EQ(response.status, 302);
    // The first request and ten hops make eleven replies, the last of which is handed back
    // unfollowed.
    EXPECT_EQ(hops, 10);
}

TEST_F(Http, LoopbackBypassesTheProxy) {
    const ScriptedServer proxy([](auto&) { return ScriptedServer::reply(200, "proxy"); });
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    setenv("http_proxy", proxy.url("").c_str(), 1);
    // No server answers to a name under .invalid, so this body can only come from the proxy.
    EXPECT_EQ(fetch({.url = "http://hall.invalid/"}).body, "proxy");
    EXPECT_THAT(fetch({.url = server.url("/echo")}).body, testing::StartsWith("GET /echo "));
    unsetenv("http_proxy");
}

TEST_F(Http, RetainsItsTargetUntilTheReply) {
    const WeakRef<Ref> target = construct<Ref>();
    bool answered = false;
    HttpClient::instance().send({.url = server.url("/echo"), .on_reply = {target.get(), [&] { answered = true; }}});
    // Drops the pool's reference, so that it is the waiting request that keeps the target alive
    // until its reply.
    Ref::drainAutoreleasePool();
    EXPECT_TRUE(dispatch_until([&] { return answered; }));
    EXPECT_FALSE(target);
    EXPECT_EQ(HttpClient::instance().pendingCount(), 0u);
}

TEST_F(Http, ASilentServerHoldsUpNeitherOtherRequestsNorTheShutdown) {
    const WeakRef<Ref> target = construct<Ref>();
    for (int i = 0; i < 8; ++i) {
        HttpClient::instance().send({.url = server.url("/silent"), .on_reply = {target.get(), [] { ADD_FAILURE(); }}});
    }
    EXPECT_TRUE(fetch({.url = server.url("/echo")}).succeeded);
    EXPECT_EQ(HttpClient::instance().pendingCount(), 8u);
    // With eight requests open, this has to return and release the target without running their
    // callbacks. The fixture calls it again, so a second call must do no harm.
    destroy_shared_objects();
    EXPECT_FALSE(target);
}

}  // namespace

namespace {

// Time moves only when a test adds to now, so 15 seconds pass without waiting.
struct SteppedClock : Clock {
    double now = 100;
    double steady() const override { return now; }
    std::int64_t epoch() const override { return 0; }
};

TEST_F(Http, ADeadlineIsToldOnceWhileTheRequestGoesOn) {
    SteppedClock clock;
    set_clock(&clock);
    int silent_overdue = 0, answered_overdue = 0;
    bool answered = false;
    HttpClient::instance().send(
        {.url = server.url("/silent"), .deadline_seconds = 15, .on_deadline = [&] { ++silent_overdue; }});
    HttpClient::instance().send({.url = server.url("/echo"),
                                 .on_reply = [&](const HttpResponse&) { answered = true; },
                                 .deadline_seconds = 15,
                                 .on_deadline = [&] { ++answered_overdue; }});
    EXPECT_TRUE(dispatch_until([&] { return answered; }));
    // Both requests were sent at 100 and fall due at 115: 114.9 is too early, and 0.1 more is
    // enough.
    clock.now += 14.9;
    HttpClient::instance().dispatchReplies();
    EXPECT_EQ(silent_overdue, 0);
    clock.now += 0.1;
    for (int frame = 0; frame < 3; ++frame) HttpClient::instance().dispatchReplies();
    EXPECT_EQ(silent_overdue, 1);
    EXPECT_EQ(answered_overdue, 0);
    EXPECT_EQ(HttpClient::instance().pendingCount(), 1u);
    set_clock(nullptr);
}

}  // namespace
