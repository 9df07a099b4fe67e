/*
 * Checks the store's configuration, settings, money, levels, module paths and address templates,
 * together with the operator settings and the arithmetic on a user's gold. Most tests write
 * packaged or document files, call restart so that the store reads them anew, and then look at its
 * values. Those that need a web service run a scripted server and must dispatch the replies
 * themselves, since a reply has no effect on the store before that.
 */
#include <gmock/gmock.h>

#include <limits>

#include "core/store/operator_settings.h"
#include "core/tools/json.h"
#include "core/tools/tools.h"
#include "engine/audio/audio.h"
#include "engine/base/clock.h"
#include "engine/base/notification_center.h"
#include "engine/io/http_client.h"
#include "engine/script/script_engine.h"
#include "support/scripted_server.h"
#include "support/store_fixture.h"

using namespace hall;
using test::ScriptedServer;
using test::write_file;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

namespace {

class Store : public test::StoreFixture {
protected:
    void count_money_notifications() {
        NotificationCenter::instance().addObserver(notification::update_self_data, {&store(), [this] { ++notified; }});
    }

    // Replies reach their callbacks only through dispatchReplies, so a test can still change the
    // store between a request and this call.
    static void wait_for_replies() {
        auto& http = HttpClient::instance();
        ASSERT_TRUE(test::repeat_until([&] { http.dispatchReplies(); }, [&] { return http.pendingCount() == 0; }));
    }

    int notified = 0;
};

TEST_F(Store, ReadsThePackagedConfiguration) {
    // The file begins with a byte order mark. Of two gameid entries the last wins, a port that is
    // no number does no harm, a version outside a config element is ignored, an unknown name goes
    // to config_extras, and the keyword of 34 characters is cut to 31.
    write_file(packaged("config.xml"),
               "\xEF\xBB\xBF"
               R"(<?xml version="1.0"?><any>
        <config name="gameid" value="1"/><config name="gameid" value="77"/><config name="port" value="x"/>
        <config name="canpay" value="0"/><config name="101" value="斗地主"/><other name="version" value="9"/>
        <config name="keyword" value="0123456789012345678901234567890123"/></any>)");
    restart();
    EXPECT_EQ(store().get_kind_id(), 77);
    EXPECT_EQ(store().get_version(), 0);
    EXPECT_FALSE(store().is_pay_version());
    EXPECT_THAT(store().config_extras, ElementsAre(Pair("101", "斗地主")));
    EXPECT_EQ(store().lobby_base_info.game_id, 77);
    EXPECT_EQ(store().lobby_base_info.keyword.size(), 31u);
    EXPECT_EQ(store().get_global_zorder(), 500);
    EXPECT_EQ(store().get_global_zorder(), 501);

    // The canpay entry is complete but the file breaks off after it. Nothing from a broken file
    // may count, so the default, true, is back.
    write_file(packaged("config.xml"), R"(<any><config name="canpay" value="0"/><config name=)");
    restart();
    EXPECT_TRUE(store().is_pay_version());
}

TEST_F(Store, ThePackagedAddressOverridesTheStoredOne) {
    restart();
    // With no address known the getter leaves its arguments alone, which is why these starting
    // values come back as "unchanged:1".
    std::string address = "unchanged";
    int port = 1;
    const auto current = [&] {
        store().get_lobby_address(address, port);
        return address + ":" + std::to_string(port);
    };
    EXPECT_EQ(current(), "unchanged:1");
    store().set_lobby_address("first", 8);
    store().set_lobby_address("stored", 9);
    EXPECT_EQ(current(), "stored:9");
    write_file(packaged("config.xml"),
               R"(<c><config name="address" value="fixed"/><config name="port" value="7"/></c>)");
    restart();
    EXPECT_EQ(current(), "fixed:7");
}

TEST_F(Store, ABetaVersionLastsOneStart) {
    write_file(packaged("config.xml"), R"(<c><config name="version" value="100"/></c>)");
    restart();
    store().set_config_value("beta_version", "250");
    // The first restart uses up the beta version 250, and the second falls back to the packaged
    // 100.
    for (const int expected : {250, 100}) {
        restart();
        EXPECT_EQ(store().get_version(), expected);
        EXPECT_EQ(store().lobby_base_info.version, expected);
    }
}

TEST_F(Store, OnlyTheFirstStartDropsTheManifests) {
    for (const bool survives : {false, true}) {
        // Written again in each round, because the first start deletes it.
        write_file(document("games/7/list.xml"), "<l/>");
        restart();
        EXPECT_EQ(class_tools::file_exist(document("games/7/list.xml")), survives);
    }
}

TEST_F(Store, SettingsSurviveARestartAndVolumesAreOnOrOff) {
    restart();
    store().set_music_volume(0.3f);
    store().set_effects_volume(0);
    store().save();
    // Set after save, so this volume is lost and the restart brings back the earlier one, 0.3
    // rounded to fully on. The shake setting below is kept without any save.
    store().set_music_volume(0);
    store().set_bool_shake(1);
    restart();
    EXPECT_EQ(Audio::instance().getMusicVolume(), 1);
    EXPECT_EQ(Audio::instance().getEffectsVolume(), 0);
    EXPECT_EQ(store().get_bool_shake(), 1);
    EXPECT_EQ(store().get_bool_hide_talk(), 0);
}

TEST_F(Store, FillsAddressTemplates) {
    restart();
    store().url_table = {{8, "", "u={USERID}{USERID}&a={ACCOUNTS}&p={PASSWORD}&m={PASSWORDMD5}&d={MAC}&n={NEW}"}};
    // Each place of a known name is filled, even when it occurs twice, and an unknown one such as
    // {NEW} stays as it is. Values go in unescaped, as the blank and the & below show.
    EXPECT_EQ(store().make_url(8), "u=00&a=&p=&m=&d=test-device-0001&n={NEW}");
    store().user_data = {.user_id = 5, .accounts = "a b", .password = "p&", .password_md5 = "md"};
    EXPECT_EQ(store().make_url(8), "u=55&a=a b&p=p&&m=md&d=test-device-0001&n={NEW}");
    EXPECT_EQ(store().make_url(9), "");
    store().set_config_value("customer_url", "help?{USERID}");
    EXPECT_EQ(store().get_feedback_address(), "help?5");
}

TEST_F(Store, ReloadsTheMoneyOfTheAccountThatAsked) {
    ScriptedServer server([](const std::string&) {
        return ScriptedServer::reply(200, R"({"rescode":1,"resdata":{"bodygold":5000000000,"ingot":3,"charm":-2,
            "prop":[{"fund_id":1002,"fund_count":4},{"fund_id":1004,"fund_count":0}],
            "prop_status":[{"fund_id":1007,"expired_time":4000000000}]}})");
    });
    store().url_table = {{url_id::user_data, "", server.url("/money")}};
    // The reply replaces the whole list: 1005 is missing from it and 1004 comes with a count of 0,
    // so only 1002 is left.
    store().prop_counts = {{1004, 1}, {1005, 1}};
    count_money_notifications();

    store().request_user_data();
    // The user changes while the request is out. Its reply belongs to the user before, so it is
    // dropped without a notification.
    store().user_data.user_id = 2;
    wait_for_replies();
    EXPECT_EQ(notified, 0);

    store().request_user_data();
    wait_for_replies();
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(store().user_data.body_gold, 5'000'000'000);
    // The count is 32 bits wide, so 5,000,000,000 wraps to 5,000,000,000 - 4,294,967,296 =
    // 705,032,704, while body_gold keeps the full figure.
    EXPECT_EQ(store().get_prop_count_by_id(fund_id::gold), 705'032'704u);
    EXPECT_EQ(store().get_self_charm(), -2);
    EXPECT_THAT(store().prop_counts, ElementsAre(Pair(1002, 4)));
    EXPECT_EQ(store().get_self_vip(), 1);
}

// Two reloads out: whichever order their replies come in, the newer figures stay.
TEST_F(Store, AnOlderMoneyReplyNeverPutsOlderFiguresBack) {
    for (const bool older_last : {true, false}) {
        std::atomic<int> asked = 0;
        std::atomic<bool> older_held = true, newer_held = true;
        // Declared after the flags its handler reads, so that it is destroyed before them. Each
        // request is held in the handler until its flag falls, which lets the test pick the order
        // of the replies.
        ScriptedServer server([&](const std::string&) {
            const bool older = asked++ == 0;
            while (older ? older_held : newer_held) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto gold = older ? "100" : "200";
            return ScriptedServer::reply(200, std::string(R"({"rescode":1,"resdata":{"bodygold":)") + gold + "}}");
        });
        store().url_table = {{url_id::user_data, "", server.url("/money")}};
        store().request_user_data();
        // The server tells the requests apart by arrival, so the second may leave only when the
        // first is there.
        ASSERT_TRUE(test::repeat_until([] {}, [&] { return asked == 1; }));
        store().request_user_data();
        ASSERT_TRUE(test::repeat_until([] {}, [&] { return asked == 2; }));
        (older_last ? newer_held : older_held) = false;
        // One request still pending means the released reply has been handled. Only then may the
        // other go, or the order would be left to chance.
        ASSERT_TRUE(test::repeat_until([] { HttpClient::instance().dispatchReplies(); },
                                       [] { return HttpClient::instance().pendingCount() == 1; }));
        older_held = newer_held = false;
        wait_for_replies();
        EXPECT_EQ(store().get_self_gold(), 200) << (older_last ? "the older reply came last" : "it came first");
    }
}

TEST_F(Store, ABadMoneyReplyChangesNothing) {
    store().user_data.gold = 9;
    count_money_notifications();
    // Every call takes a fresh number, so a reply is refused for its content and never for being
    // overtaken. The last body has a valid bodygold but a bad prop_status: it must be checked
    // whole before anything is stored.
    store().on_http_user_data({false, 500, R"({"rescode":1,"resdata":{"bodygold":1}})"}, store().money_readings.send());
    for (const char* body : {"<html>", R"({"rescode":2,"resdata":{"bodygold":1}})", R"({"rescode":1})",
                             R"({"rescode":1,"resdata":{"bodygold":1,"prop_status":[{"fund_id":"x"}]}})"}) {
        store().on_http_user_data({true, 200, body}, store().money_readings.send());
    }
    EXPECT_EQ(store().get_self_gold(), 9);
    EXPECT_EQ(notified, 0);
}

TEST_F(Store, OnlyTheMoneySettersNotify) {
    count_money_notifications();
    store().set_prop_count_by_id(1002, 3);
    store().set_status_time_by_id(1007, 3);
    store().set_prop_count_by_id(0, 5);
    EXPECT_EQ(notified, 0);
    // Setting the count of a prop that is not in the list does not add it.
    EXPECT_TRUE(store().prop_counts.empty());
    store().set_self_gold(7);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(store().user_data.body_gold, 0);
}

TEST_F(Store, VipLevelsAndTheirDailyAwards) {
    const auto now = static_cast<std::uint32_t>(epoch_seconds()), later = now + 3600;
    // 1007 and 1009 still run, and the higher gives level 3; 1010 ends exactly now and counts as
    // over. A level's award has the level's id plus 10000: 11009 is present and 11007 is not, so
    // the status is true until the line below adds it.
    store().status_times = {{1007, later}, {1009, later}, {1010, now}, {11009, later}};
    EXPECT_EQ(store().get_self_vip(), 3);
    EXPECT_TRUE(store().get_vip_status());
    store().set_status_time_by_id(11007, later);
    EXPECT_FALSE(store().get_vip_status());
}

TEST_F(Store, LevelsAndSites) {
    // Amounts on both sides of a limit: 4,999 is still level 1 and 5,000 is level 2. Debts count
    // as level 1, and the last level, 19, has no next one and gives -1.
    const std::tuple<std::int64_t, int, std::int64_t> levels[] = {
        {-10, 1, 5'000}, {4'999, 1, 5'000}, {5'000, 2, 10'000}, {79'999'999, 18, 80'000'000}, {80'000'000, 19, -1}};
    for (const auto& [gold, level, next] : levels) {
        EXPECT_EQ(store().get_level_data(gold).level, level);
        EXPECT_EQ(store().get_level_data(gold).next_level_gold, next);
    }
    // A room number is rounded down to its hundred and kept between 0 and 900, so 950 gives 900
    // and so does 5000.
    for (const auto& [room, site] : {std::pair{-150, 0}, {99, 0}, {150, 100}, {950, 900}, {5000, 900}}) {
        EXPECT_EQ(store().get_site_type(room), site);
    }
}

TEST_F(Store, APackagedGameIsInstalledOnceButAFailedCopyIsTriedAgain) {
    restart();
    write_file(packaged("7/list.xml"), R"(<l version="12"><file name="main.lua.zip"/></l>)");
    // The list names main.lua.zip, but its main.lua is not packaged yet. The copy fails and gives
    // 0 without counting as an installation, so the next call can succeed.
    EXPECT_EQ(store().get_local_game_version(7), 0);
    write_file(packaged("7/main.lua"), "");
    EXPECT_EQ(store().get_local_game_version(7), 12);
    // A damaged list in the installed game gives 0, and the packaged copy does not replace it, not
    // even once the folder is deleted.
    write_file(document("games/7/list.xml"), R"(<l version="13")");
    EXPECT_EQ(store().get_local_game_version(7), 0);
    host.delete_file(document("games/7"));
    EXPECT_EQ(store().get_local_game_version(7), 0);
}

TEST_F(Store, AModulePathReplacesTheOneBefore) {
    auto& scripts = ScriptEngine::instance();
    const auto original = scripts.getPackagePath();
    // Backslashes become slashes, the second path takes the place of the first, and a bare "/"
    // changes nothing.
    for (const char* path : {"/games/1/", "\\games\\2\\", "/"}) store().set_curr_lua_path(path);
    EXPECT_EQ(scripts.getPackagePath(), "/games/2/?.lua;" + original);
}

TEST_F(Store, AResourcePathReplacesTheOneBefore) {
    const auto& paths = FileUtils::instance().getSearchPaths();
    for (const char* path : {"/games/1/", "\\games\\2", "/"}) store().set_curr_resource_path(path);
    EXPECT_THAT(paths, ElementsAre(packaged(""), "/games/2/"));
    store().clear_curr_resource_path();
    EXPECT_THAT(paths, ElementsAre(packaged("")));
}

TEST_F(Store, StatisticsAreSentOnlyWhenSwitchedOn) {
    std::string target;
    ScriptedServer server([&](const std::string& request) {
        target = ScriptedServer::target_of(request);
        return ScriptedServer::reply(200, "");
    });
    restart();
    // The service's port is fixed, so here it ends up in the path.
    get_operator_settings().statistics_host = server.url("/").substr(std::size("http:/"));
    class_tools::write_online_logs(4, "off");
    EXPECT_EQ(HttpClient::instance().pendingCount(), 0u);
    store().set_config_value("openlog", "1");
    class_tools::write_online_logs(4, "a {PASSWORD}");
    wait_for_replies();
    // The message is encoded as it stands; the braces show that {PASSWORD} is not filled in as in
    // an address template.
    EXPECT_EQ(target, "/:8080/mobile/statistics.php?id=4&msg=a+%7BPASSWORD%7D");
}

TEST_F(Store, OperatorSettingsAreLoadedWholeOrNameTheirFault) {
    EXPECT_THAT(load_operator_settings(), HasSubstr("cannot read"));
    const auto good = json_value::parse(test::read_file(test::source_path("resources/operator.json")));
    // Changes one entry in a copy, so good stays intact for the next case.
    const auto with = [&](const char* name, const json_value& value) { return json_value(good).set(name, value); };
    const auto with_cipher = [&](const char* name, const json_value& value) {
        return with("cipher", good["cipher"].set(name, value));
    };
    const std::pair<json_value, const char*> faults[] = {
        {json_value::array(), "not a JSON object"},
        {with("login_hosts", 5), "login_hosts"},
        {with("ca_file", "missing.pem"), "ca_file"},
        {with_cipher("send_map", "00zz"), "send_map"},
        {with_cipher("receive_map", good["cipher"]["send_map"]), "must undo"},
        {with_cipher("offset_step", 256), "offset_step"},
        {with_cipher("packet_key", {}), "packet_key"}};
    for (const auto& [file, complaint] : faults) {
        write_file(packaged("operator.json"), file.compact());
        EXPECT_THAT(load_operator_settings(), HasSubstr(complaint));
        // A fault in one entry must leave none of the others behind.
        EXPECT_EQ(get_operator_settings().entry_host, "");
    }

    // An empty file is enough, since loading only needs it to be there; its name is turned into
    // the full packaged path.
    write_file(packaged("ca.pem"), "");
    write_file(packaged("operator.json"), with("ca_file", "ca.pem").compact());
    EXPECT_EQ(load_operator_settings(), "");
    EXPECT_EQ(get_operator_settings().ca_file, packaged("ca.pem"));
    EXPECT_EQ(get_operator_settings().cipher.packet_key, good["cipher"]["packet_key"].u32());
}

TEST(UserRecord, GoldWithTheBankStopsAtTheLimits) {
    constexpr auto most = std::numeric_limits<std::int64_t>::max(), least = std::numeric_limits<std::int64_t>::min();
    const struct {
        // A sum beyond 64 bits stops at the nearest limit, since signed overflow is undefined. The
        // two limits together need no stop: they give -1.
        std::int64_t gold, bank, sum;
    } cases[] = {{1'500, 20'000, 21'500}, {most, 1, most}, {least, -1, least}, {most, least, -1}};
    for (const auto& [gold, bank, sum] : cases) {
        EXPECT_EQ((struct_global_user_data{.gold = gold, .bank_gold = bank}.gold_with_bank()), sum)
            << gold << " " << bank;
    }
}

TEST(UserRecord, ARewardStopsAtTheLimits) {
    constexpr auto most = std::numeric_limits<std::int64_t>::max(), least = std::numeric_limits<std::int64_t>::min();
    const struct {
        std::int64_t gold, reward, after;
    } cases[] = {{1'500, 300, 1'800}, {most - 1, 300, most}, {least + 1, -300, least}, {most, -1, most - 1}};
    // A reward of 300 at one below the top ends at the top, and a loss of 300 at one above the
    // bottom ends at the bottom. Both gold and body_gold must move alike.
    for (const auto& [gold, reward, after] : cases) {
        struct_global_user_data user{.gold = gold, .body_gold = gold};
        user.add_gold(reward);
        EXPECT_EQ(user.gold, after) << gold << " " << reward;
        EXPECT_EQ(user.body_gold, after) << gold << " " << reward;
    }
}

}  // namespace
