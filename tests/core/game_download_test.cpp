#include "core/update/game_download.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "engine/io/http_client.h"
#include "support/package_server.h"
#include "support/sandbox_fixture.h"
#include "support/store_fixture.h"
#include "support/wakes.h"

using namespace hall;
using test::ScriptedServer;
using testing::ElementsAre;
namespace fs = std::filesystem;

namespace {

constexpr int curl_unsupported_protocol = 1, curl_http_error = 22, curl_bad_certificate = 60, curl_too_large = 63;

std::string answer(const std::string& request) {
    const auto target = ScriptedServer::target_of(request);
    if (target == "/stalls") return "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly this";
    if (target == "/missing") return ScriptedServer::reply(404, "gone");
    if (target == "/empty") return ScriptedServer::reply(200, "");
    if (target == "/part") return ScriptedServer::reply(206, "some");
    if (target == "/too-long") return "HTTP/1.1 200 OK\r\nContent-Length: 600000000\r\n\r\nthe start";
    if (target == "/moved") return ScriptedServer::reply(302, "", "Location: /file\r\n");
    return ScriptedServer::reply(200, "content");
}

bool web_request_succeeds(const std::string& url) {
    auto& http = HttpClient::instance();
    std::optional<bool> succeeded;
    http.send({.url = url, .on_reply = [&](const HttpResponse& response) { succeeded = response.succeeded; }});
    EXPECT_TRUE(test::repeat_until([&] { http.dispatchReplies(); }, [&] { return succeeded.has_value(); }));
    return succeeded.value_or(false);
}

class Download : public test::StoreFixture {
protected:
    int start(const std::string& url, const std::string& path, const download_callback& progress = {}) {
        const auto done = [this](int code, const struct_download_unit& unit) { results[unit.id] = code; };
        return get_share_game_download()->download_to_file({.url = url, .local_path = folder / path}, done, progress);
    }

    int result_of(int job) {
        EXPECT_TRUE(test::pump_downloads_until([&] { return results.contains(job); }));
        return results.at(job);
    }

    std::ptrdiff_t temporary_files() const { return std::distance(fs::directory_iterator(folder / "temp"), {}); }

    ScriptedServer server{answer};
    std::map<int, int> results;
};

TEST_F(Download, DeliversTheFileAndItsUnitAndThenReleasesTheTarget) {
    test::write_file(folder / "temp/temp-7.temp", "from an earlier run");
    restart();
    const WeakRef<Ref> target = construct<Ref>();
    std::vector<std::string> calls;
    const auto note = [&](const std::string& kind) {
        return download_callback(target.get(), [&calls, kind](int code, const struct_download_unit& unit) {
            calls.push_back(kind + " " + std::to_string(code) + " " + std::to_string(unit.downloaded_bytes) + "/" +
                            std::to_string(unit.total_bytes) + " " + unit.name + " " + unit.extra_path);
        });
    };
    const struct_download_unit unit{"logo", server.url("/moved"), folder / "a/b/logo.zip", "extra"};
    EXPECT_EQ(get_share_game_download()->download_to_file(unit, note("done"), note("progress")), 10000);
    Ref::drainAutoreleasePool();

    ASSERT_TRUE(test::pump_downloads_until([&] { return !target; }));
    ASSERT_GE(calls.size(), 2u);
    EXPECT_THAT(std::vector(calls.end() - 2, calls.end()),
                ElementsAre("progress 0 7/7 logo extra", "done 0 7/7 logo extra"));
    EXPECT_EQ(test::read_file(unit.local_path), "content");
    EXPECT_EQ(temporary_files(), 0);
    EXPECT_FALSE(get_share_game_download()->stop_download(10000));
}

// The end of a package's update deletes the download folder that the other jobs of the package share.
TEST_F(Download, AFolderDeletedWhileTheFileCameIsMadeAgain) {
    const int job = start(server.url("/file"), "shared/a.zip");
    fs::remove_all(folder / "shared");
    EXPECT_EQ(result_of(job), download_code::ok);
    EXPECT_EQ(test::read_file(folder / "shared/a.zip"), "content");
    EXPECT_EQ(temporary_files(), 0);
}

TEST_F(Download, AnEndWakesTheMainLoopOnceItCanBeReported) {
    const test::Wakes wakes;
    const int job = start(server.url("/file"), "woken");
    ASSERT_TRUE(wakes.come_after(0));
    get_share_game_download()->update(0);
    EXPECT_EQ(results, (std::map<int, int>{{job, download_code::ok}}));

    int worked = 0;
    const int seen = wakes.taken();
    get_share_game_download()->run_in_background([] { return 7; }, [&](int answer) { worked = answer; });
    ASSERT_TRUE(wakes.come_after(seen));
    get_share_game_download()->update(0);
    EXPECT_EQ(worked, 7);
}

TEST_F(Download, AFailureGivesItsCodeAndKeepsTheOldFile) {
    test::write_file(folder / "old", "old");
    const std::tuple<std::string, std::string, int> cases[] = {
        {server.url("/missing"), "old", curl_http_error},
        {server.url("/empty"), "old", download_code::empty},
        {server.url("/part"), "old", 206},
        {server.url("/too-long"), "old", curl_too_large},
        {"file://" + test::source_path("CMakeLists.txt"), "old", curl_unsupported_protocol},
        {server.url("/file"), "old/below-a-file", download_code::move_failed},
    };
    for (const auto& [url, path, code] : cases) {
        EXPECT_EQ(result_of(start(url, path)), code) << url;
        EXPECT_EQ(test::read_file(folder / "old"), "old");
        EXPECT_EQ(temporary_files(), 0);
    }
    fs::remove(folder / "temp");
    EXPECT_EQ(result_of(start(server.url("/file"), "old")), download_code::open_failed);
}

TEST_F(Download, ACertificateMustBeTrustedAndNameTheHostAsForWebRequests) {
    const test::TestSandbox sandbox;
    const auto& authority = sandbox.certificates().authority;
    const std::tuple<std::string, std::string, int> cases[] = {
        {"", sandbox.entry_host(), curl_bad_certificate},
        {authority, "other." + sandbox.entry_host(), curl_bad_certificate},
        {authority, sandbox.entry_host(), download_code::ok},
    };
    for (const auto& [ca_file, server_name, code] : cases) {
        HttpClient::instance().setExtraCaFile(ca_file);
        const auto url = "https://" + server_name + "/mobile/entry.php";
        EXPECT_EQ(result_of(start(url, "entry")), code) << url;
        EXPECT_EQ(fs::exists(folder / "entry"), code == download_code::ok);
        EXPECT_EQ(web_request_succeeds(url), code == download_code::ok) << url;
    }
}

TEST_F(Download, HttpsFollowsARedirectToHttpsOnlyAsForWebRequests) {
    test::TestSandbox sandbox;
    HttpClient::instance().setExtraCaFile(sandbox.certificates().authority);
    std::atomic<int> plain_requests = 0;
    const ScriptedServer plain([&](const std::string& request) { return ++plain_requests, answer(request); });
    sandbox.faults().add("/down", test::Fault::reply(302, plain.url("/file")));
    sandbox.faults().add("/on", test::Fault::reply(302, "https://" + sandbox.entry_host() + "/mobile/entry.php"));

    for (const std::string scheme : {"https://", "HTTPS://"}) {
        const auto site = scheme + sandbox.entry_host();
        EXPECT_EQ(result_of(start(site + "/on", "verified")), download_code::ok) << scheme;
        EXPECT_TRUE(web_request_succeeds(site + "/on")) << scheme;
        EXPECT_EQ(result_of(start(site + "/down", "plain")), curl_unsupported_protocol) << scheme;
        EXPECT_FALSE(web_request_succeeds(site + "/down")) << scheme;
    }
    EXPECT_EQ(plain_requests, 0);
    EXPECT_FALSE(fs::exists(folder / "plain"));
}

TEST_F(Download, FourRunAtOnceAndACancelledOneMakesRoom) {
    std::set<int> progressing;
    int progress_calls = 0;
    const auto progress = [&](int, const struct_download_unit& unit) { progressing.insert(unit.id), ++progress_calls; };
    for (int i = 0; i < 4; ++i) start(server.url("/stalls"), "slow", progress);
    const int dropped = start(server.url("/file"), "dropped"), last = start(server.url("/file"), "last");
    ASSERT_TRUE(test::pump_downloads_until([&] { return progressing.size() == 4 && progress_calls > 40; }));
    EXPECT_THAT(progressing, ElementsAre(10000, 10001, 10002, 10003));
    EXPECT_TRUE(results.empty());

    EXPECT_TRUE(get_share_game_download()->stop_download(dropped));
    EXPECT_TRUE(get_share_game_download()->stop_download(10001));
    EXPECT_EQ(result_of(last), 0);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(temporary_files(), 3);
    EXPECT_FALSE(fs::exists(folder / "dropped") || fs::exists(folder / "slow"));

    get_share_game_download()->destroy();
    get_share_game_download()->update(1);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(Download, AJobCancelledFromACallbackIsNotReported) {
    // Whichever job is heard of first cancels them all, itself included; the others have long finished by then.
    std::vector<int> jobs;
    int progress_calls = 0;
    const auto cancel_all = [&] {
        ++progress_calls;
        for (const int job : jobs) EXPECT_TRUE(get_share_game_download()->stop_download(job));
    };
    for (int i = 0; i < 12; ++i) jobs.push_back(start(server.url("/file"), "cancelled", cancel_all));
    ASSERT_TRUE(test::repeat_until([] {}, [&] { return temporary_files() == 12; }));
    ASSERT_TRUE(test::pump_downloads_until([&] { return temporary_files() == 0; }));
    EXPECT_EQ(progress_calls, 1);
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(fs::exists(folder / "cancelled"));
}

}  // namespace
