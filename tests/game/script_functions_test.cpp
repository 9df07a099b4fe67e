/*
 * Runs Lua in an installed game package and checks the functions and widget classes that the hall
 * gives to scripts. The fixture writes a small main.lua into a temporary folder and starts the
 * package on a layout of the stage. A test then runs some Lua and reads back values, the calls
 * collected in notes, rows of the database, counts of log lines or the calls that reached the test
 * host. Starting a package runs main.lua again, which empties notes, so an answer meant for an
 * earlier package can be told from one that arrives.
 */
#include <filesystem>
#include <mutex>

#include <gmock/gmock.h>

#include "core/store/global_data.h"
#include "core/store/operator_settings.h"
#include "core/store/sql_connection.h"
#include "core/tools/json.h"
#include "core/tools/tools.h"
#include "engine/io/file_utils.h"
#include "engine/io/http_client.h"
#include "engine/widgets/layout.h"
#include "game/script/script_functions.h"
#include "game/script/script_package.h"
#include "support/player.h"
#include "support/script_checks.h"
#include "support/scripted_server.h"
#include "support/test_host.h"

namespace hall {
namespace {

using namespace test;
using testing::ElementsAre;

// `note` is a handler for everything: it keeps the arguments of each call.
constexpr char main_lua[] = R"(
    notes = {}
    function note(...) notes[#notes + 1] = table.concat({...}, "|") end
    function init(layout) host = layout end
    function destroy() set_config_value("destroyed", require("name")) end
)";

// Members are destroyed in reverse order, so the package goes first, while the player, the host
// and the folder still exist. The layout is a plain pointer to a child of the stage's layer and is
// not owned here.
class ScriptPackage : public testing::Test {
protected:
    ScriptPackage() {
        auto* scene = player.opens_stage();
        auto* layer = TouchGroup::create();
        scene->addChild(layer);
        layer->addChild(layout = Layout::create());
        // The path has to be set before init(), because the store keeps its database in the
        // writable folder, where rows() opens it too.
        FileUtils::instance().setWritablePath(folder / "files/");
        store().init();
        store().set_main_layer(layer);
        start(package, 101);
    }

    // name.lua returns the id of its package as a string, so require('name') tells whose files the
    // engine finds. main.lua writes that id into the settings when the package is destroyed.
    void start(script_package& which, int id) {
        const auto installed = class_global_data::get_game_install_path(id);
        write_file(installed + "main.lua", main_lua);
        write_file(installed + "name.lua", "return '" + std::to_string(id) + "'");
        which.start(id, layout);
    }
    static class_global_data& store() { return *get_share_global_data(); }
    // A call's arguments are joined by a bar and the calls by a space: note("a", 1) and then
    // note("b") read as "a|1 b".
    static std::string notes() { return lua_values("table.concat(notes, ' ')"); }
    static json_value json(const std::string& expression) { return json_value::parse(lua_values(expression)); }
    void answer(answer_kind kind, int code) {
        // The host takes the answer, and the store's update then passes it on to the script's
        // handler, so both are needed.
        host.answer(kind, code);
        store().update();
    }
    // Through a connection of its own, which sees only what has been committed.
    std::string rows(const std::string& query) const {
        sql_connection database;
        database.open(folder / "files/database.db");
        std::string text;
        // Values are joined by commas across rows as well: two rows of two columns read as
        // a,b,c,d. An empty value at the very start leaves no comma behind it.
        for (const auto& row : database.select(query)) {
            for (const auto& value : row) text += (text.empty() ? "" : ",") + value.text;
        }
        return text;
    }
    void waits_for_replies() {
        EXPECT_TRUE(player.waits_until([] { return !HttpClient::instance().pendingCount(); }));
    }

    TempFolder folder;
    TestHost host;
    Player player;
    Layout* layout;
    script_package package;
};

// The calls are made without a game in a room, some of them with broken JSON. They must neither
// raise an error nor put anything into the package's layout, and the chat page opens without the
// phrase that was set.
TEST_F(ScriptPackage, OutsideAGameOnlyTheChatPageOpens) {
    run_lua(R"(set_chat_play_zorder(5)  init_chat_play('[{"text_x": 300, "text_y": 300}]')  init_chat_play("{")
               play_user_chat(0, "said", "ann")  init_game_chat('["phrase"]')  init_game_chat_style("")
               set_bugle_custom('{"width": 9}')  show_game_chat()
               set_game_redpacket_info(200, 300, 1, 1)  show_game_report(1)  show_game_user_info(1, 1, note, 0))");
    player.waits(0.2);
    EXPECT_FALSE(player.sees("img_redpacket_bg.png"));
    EXPECT_TRUE(player.sees("title_chat1.png"));
    EXPECT_TRUE(player.sees("btn_chat_talk.png"));
    EXPECT_FALSE(player.sees("phrase"));
    EXPECT_TRUE(layout->getChildren().empty());
}

TEST_F(ScriptPackage, EachPackageStartsAfreshAndOnlyItsOwnHostReachesIt) {
    // One global is planted and one of the hall's functions is removed, to see that the next
    // package finds neither change.
    run_lua("left_over = true  get_udid = nil");
    script_package next;
    start(next, 102);
    expect_lua_values({{"left_over, type(get_udid()), getmetatable(host)", "nil,string,Layout"}});
    package.destroy();
    package.end();
    // The first package no longer runs, so its destroy and end must not touch the one that does:
    // no destroy function was called, and name.lua is still found in the search path.
    EXPECT_EQ(store().get_config_value(script_config_key("destroyed")), "");
    EXPECT_TRUE(FileUtils::instance().exists("name.lua"));

    next.destroy();
    next.end();
    EXPECT_EQ(store().get_config_value(script_config_key("destroyed")), "102");
    EXPECT_FALSE(FileUtils::instance().exists("name.lua"));
    // After the end of the running package, host must be gone from the globals too, or a script
    // could reach a layout that no package holds.
    expect_lua_values({{"host", "nil"}});
}

// Downloaded games call these by name, so one that goes missing breaks them.
TEST_F(ScriptPackage, EveryFunctionOfTheReferenceExists) {
    // The source tree is out of a script's reach, the writable path is not.
    write_file(folder / "files/scripting.md", read_file(source_path("docs/scripting.md")));
    run_lua("reference = io.open(get_document_path() .. 'scripting.md'):read('*a')");
    // Reads each table row below the heading, takes the first cell and looks up every name in it
    // that is followed by a bracket; one cell may name several functions. Counting them guards the
    // check itself: with a changed heading or table the pattern might match nothing and so miss
    // nothing.
    run_lua(R"lua(count, missing = 0, ""
        for cell in reference:match("## The hall's functions.*"):gmatch("\n| (`.-) |") do
            for name in cell:gmatch("`([%w_]+)%(") do
                count = count + 1
                if type(_G[name]) ~= "function" then missing = missing .. name .. " " end
            end
        end)lua");
    expect_lua_values({{"count, missing", "128,"}});
}

TEST_F(ScriptPackage, ABrokenPackageIsOnlyLogged) {
    player.expects_error("script error");
    package.start(103, layout);
    // Nothing was installed for 103, so the log has to name the missing file. The second start
    // finds a main.lua that breaks off in its first line, and the log gives that line.
    EXPECT_EQ(player.logged("103/main.lua"), 1);
    write_file(class_global_data::get_game_install_path(103) + "main.lua", "function init(");
    package.start(103, layout);
    EXPECT_EQ(player.logged("package 103: main.lua:1:"), 1);
}

TEST_F(ScriptPackage, ToolsAndDevice) {
    host.missing_packages = {"absent"};
    host.phone_number = "138";
    store().user_data.user_id = 42;
    write_file(folder / "files/abc", "abc");
    // Characters are counted and not bytes, so 字ab gives 3 and not 5. The escapes \214\208 are
    // decimal for the GBK bytes D6 D0 of 中. An integer replacement is cut towards zero, so -5.9
    // becomes -5. The sum of an absent file is the text null.
    expect_lua_values({
        {"get_string_count('字ab')", "3"},
        {"string_md5('abc'), file_md5('absent')", "900150983cd24fb0d6963f7d28e17f72,null"},
        {"file_md5(get_document_path() .. 'abc')", "900150983cd24fb0d6963f7d28e17f72"},
        {"utf8_to_gbk('中'), gbk_to_utf8('\\214\\208')", "\xd6\xd0,中"},
        {"string_replace_key('{A}{A}', '{A}', 'x'), string_replace_key_with_integer('n{N}', '{N}', -5.9)", "xx,n-5"},
        {"get_cache_path()", folder.path()},
        {"get_device_name(), get_phone_number()", host.get_device_name() + ",138"},
        {"get_wifi_status(), get_curr_battery(), get_install_status('a'), get_install_status('absent')", "1,80,1,0"},
        {"copy_to_pasteboard('room 7'), read_from_pasteboard()", "nil,room 7"},
        {"open_url('http://a/'), make_url('u={USERID}')", "1,u=42"},
        {"set_config_value('k', 'v'), get_config_value('k', 'none')", "nil,v"},
    });
    run_lua("execute_sql('create table scores(points)')  execute_sql('insert into scores values(7)')");
    // rows() reads through another connection, so the insert must have been committed when
    // execute_sql returned.
    EXPECT_EQ(rows("select points from scores"), "7");
    run_lua("Notifications.addObserver('MSG_DO_TASK', note)  on_do_task('enter:3')");
    EXPECT_EQ(notes(), "enter:3");

    player.sets_date(1'700'000'000);
    const auto time = json("get_current_time()");
    // The field holds the whole time in milliseconds, not the part within the second, so dividing
    // it by 1000 gives back the date that was set.
    EXPECT_EQ(time["millisecond"].i64() / 1000, 1'700'000'000);
    EXPECT_THAT(time.names(), ElementsAre("day", "hour", "millisecond", "minute", "month", "second", "week", "year"));
}

// The hall's own files, as the desktop host and the store keep them, and the other packages' code.
TEST_F(ScriptPackage, AGameReachesOnlyItsOwnFilesTheResourcesAndTheCache) {
    // These files really exist, so a nil for one of them below is a refusal and not a missing
    // file.
    write_file(folder / "storage.key", "vault");
    write_file(folder / "device.id", "device");
    write_file(folder / "files/1.zip", "archive");
    write_file(folder / "download/102/list.xml", "downloaded");
    write_file(class_global_data::get_game_install_path(102) + "main.lua", "other");
    run_lua("data, files, own = get_cache_path(), get_document_path(), '" +
            class_global_data::get_game_install_path(101) + "'");
    run_lua("resources = '" + FileUtils::instance().getResourceRoot() + "'");
    // A failed open returns nil and a message; the brackets around a call cut that to the first
    // value. The journal's name is tried because SQLite takes such a file beside a database for
    // its own. Moving counts at both ends: a file of the package may go to the writable folder but
    // not over the database.
    expect_lua_values({
        {"io.open(own .. 'name.lua'):read('*a'), require('name'), io.open(data .. 'download/102/list.xml'):read('*a')",
         "return '101',101,downloaded"},
        {"(io.open(resources .. 'config.xml')) ~= nil, (io.open(resources .. 'operator.json'))", "true,nil"},
        {"(io.open('/etc/passwd')), (io.open('/proc/self/environ')), (io.open(data .. 'storage.key'))", "nil,nil,nil"},
        {"(io.open(files .. '../device.id')), (io.open(files .. 'database.db')), (io.open(files .. '1.zip'))",
         "nil,nil,nil"},
        {"file_md5(data .. 'storage.key'), file_md5(files .. 'database.db'), file_md5('/dev/zero')", "null,null,null"},
        {"(io.open(files .. 'games/102/main.lua')), (io.open(own .. '../102/main.lua'))", "nil,nil"},
        {"(io.open(data .. 'storage.key', 'w')), (os.remove(data .. 'storage.key')), (os.remove(files .. "
         "'database.db'))",
         "nil,nil,nil"},
        {"(os.rename(data .. 'storage.key', files .. 'key')), (os.rename(files .. 'database.db', files .. 'old'))",
         "nil,nil"},
        {"(io.open(files .. 'database.db-journal', 'w')), (io.open(files .. 'games/102/main.lua', 'w'))", "nil,nil"},
        {"(os.rename(own .. 'name.lua', files .. 'database.db')), (os.rename(files .. 'games', files .. 'moved'))",
         "nil,nil"},
        {"io.open(own .. 'save', 'w'):close(), os.rename(own .. 'save', files .. 'save')", "true,true"},
        {"(io.open(data .. 'download/102/list.xml', 'w')), os.remove(files .. 'save')", "nil,true"},
    });
    // Opening with 'w' empties a file at once, so the unchanged content shows that the refusal
    // came before the open.
    EXPECT_EQ(read_file(folder / "storage.key"), "vault");
    EXPECT_TRUE(std::filesystem::exists(folder / "files/database.db"));
    EXPECT_EQ(store().get_config_value("k", "kept"), "kept");
}

TEST_F(ScriptPackage, AGamesStatementsKeepToItsOwnTablesAndToTheirCall) {
    store().set_local_accout("ann", "secret");
    store().set_lobby_address("192.0.2.1", 9011);
    store().set_config_value("shown", "1");
    // A begin would keep what follows in an open transaction. It is refused, so the insert after
    // it is committed at once and the other connection can see it.
    run_lua("execute_sql('create table scores(name, points)')  execute_sql('begin')");
    run_lua("execute_sql(\"insert into scores values('own', 1)\")");
    EXPECT_EQ(rows("select * from scores"), "own,1");
    // These statements reach for the hall's tables in different ways: by name in any case, by a
    // temporary table or view that would hide the real one, by a trigger, a rename, a copy, the
    // raw pages or another file. Others would change how the connection itself works, and would
    // outlast their own call.
    for (const std::string& statement : std::initializer_list<std::string>{
             "insert into lobby values('203.0.113.9', '9011')",
             "update LOBBY set address = '203.0.113.9'",
             "delete from lobby",
             "create temp table lobby(address text, port text)",
             "create temp view config as select 'shown' as key, '0' as value",
             "drop table accouts",
             "create trigger planted after insert on notice begin delete from config; end",
             "create table friend_list_42(userid integer)",
             "alter table scores rename to friend_list_42",
             "insert into scores select username, password from accouts",
             "create table copied as select * from config",
             "insert into scores select 'page', data from sqlite_dbpage",
             "update sqlite_dbpage set data = zeroblob(4096)",
             "attach '" + folder / "files/other.db" + "' as other",
             "vacuum",
             "savepoint held",
             "pragma journal_mode = off",
             "pragma secure_delete = 0",
             "pragma writable_schema = 1",
         }) {
        // Lua's long brackets let a statement hold quotes without escapes.
        run_lua("execute_sql([[" + statement + "]])");
    }
    std::string address;
    int port = 0;
    store().get_lobby_address(address, port);
    EXPECT_EQ(address + ":" + std::to_string(port), "192.0.2.1:9011");
    EXPECT_EQ(rows("select * from scores"), "own,1");
    // Six entries of the schema belong to the hall. A table named copied or a trigger named
    // planted would raise the count.
    EXPECT_EQ(rows("select count(*) from sqlite_master where name not in ('scores', 'notice_read_by_id') and name not "
                   "like 'friend%'"),
              "6");
    EXPECT_EQ(rows("pragma secure_delete"), "1");
    // Attaching would have created this file.
    EXPECT_FALSE(std::filesystem::exists(folder / "files/other.db"));
    EXPECT_EQ(store().get_config_value("shown"), "1");
    std::string account, password;
    store().get_local_accout(account, password);
    EXPECT_EQ(account + "/" + password, "ann/secret");
    // The 19 statements of the list and the earlier begin make 20.
    EXPECT_EQ(player.logged("a statement of execute_sql failed"), 20);

    // It stops, and the database is the hall's again at once. An endless insert ends at its deadline or at its
    // tables' quota, whichever comes first on this machine; an endless reading only at its deadline.
    run_lua(
        "execute_sql('insert into scores with recursive c(x) as (select 1 union all select x + 1 from c) "
        "select x, x from c')");
    EXPECT_EQ(player.logged("a statement of execute_sql failed"), 21);
    // The endless insert may or may not have ended with this message, so the count is taken here
    // and the reading has to add exactly one.
    const int interrupted = player.logged("execute_sql failed: interrupted");
    run_lua(
        "execute_sql('select count(*) from (with recursive c(x) as (select 1 union all select x + 1 from c) "
        "select x from c)')");
    EXPECT_EQ(player.logged("execute_sql failed: interrupted"), interrupted + 1);
    // The endless insert left nothing behind: the one row is the first insert's.
    EXPECT_EQ(rows("select count(*) from scores"), "1");
    store().set_config_value("after", "written");
    EXPECT_EQ(rows("select value from config where key = 'after'"), "written");
}

// The game's tables lie in the hall's own file, so a timer that fills them would fill the disk under the hall's account
// and settings. Past their quota a statement fails as on a full disk, a temporary table too; a delete gives the room
// back, and a new start counts what the tables hold.
TEST_F(ScriptPackage, AGamesTablesHoldNoMoreThanTheirQuotaOfTheFile) {
    // 60 blobs of 900,000 bytes are 54 MB, well past the quota, so every call of this meets the
    // limit.
    const auto fill = [](const std::string& table) {
        run_lua("for _ = 1, 60 do execute_sql('insert into " + table + " values(zeroblob(900000))') end");
    };
    run_lua("execute_sql('create table fill(x)')  execute_sql('create temp table scratch(x)')");
    fill("fill");
    const auto held = std::stoi(rows("select count(*) from fill"));
    EXPECT_GT(held, 20);
    // 32 MB are 33,554,432 bytes, room for 37 blobs of 900,000 bytes.
    EXPECT_LE(held, 38);  // 32 MB of 900 KB blobs, with their pages
    const auto full = [&] { return player.logged("execute_sql failed: database or disk is full"); };
    // Each insert that does not fit fails by itself and is logged, so the failures and the rows
    // held add up to 60.
    EXPECT_EQ(full(), 60 - held);
    EXPECT_LT(std::filesystem::file_size(folder / "files/database.db"), std::uintmax_t{40} << 20);
    store().set_config_value("after", "written");
    EXPECT_EQ(rows("select value from config where key = 'after'"), "written");
    fill("scratch");
    // The first table has used up the quota, so all 60 inserts into the temporary table fail: 60 -
    // held and another 60.
    EXPECT_EQ(full(), 120 - held);

    run_lua("execute_sql('delete from fill where rowid > 10')");
    fill("fill");
    // Ten rows were left, and the table fills up to the same count as before, so deleted rows give
    // back their whole room.
    EXPECT_EQ(rows("select count(*) from fill"), std::to_string(held));

    // The store is opened anew and the package started again, as after a restart. The tables are
    // still full, so the one insert more must fail.
    store().init();
    start(package, 101);
    run_lua("execute_sql('insert into fill values(zeroblob(900000))')");
    EXPECT_EQ(rows("select count(*) from fill"), std::to_string(held));
}

// Each took from half a minute to an hour in one native call, which no look between instructions could stop. The
// texts are megabytes of one repeated letter, where a plain search compares the whole key at every place.
TEST_F(ScriptPackage, WhatAGameSetsOffNativelyIsBoundedByItsInput) {
    // The key is 2^20 letters a with a b at the end. A plain search would compare about 2^20
    // letters at each of some 2^20 places before it could say no.
    run_lua("long, key = string.rep('a', 2 ^ 21), string.rep('a', 2 ^ 20) .. 'b'");
    // With a b added, the text has 2,097,153 letters and the key 1,048,577, so the match begins at
    // 1,048,577 and runs to the end. The other results follow in the same way: taking one key out
    // of long .. key leaves the 2^21 letters of long, and doubling every a gives 4,194,304.
    expect_lua_values({
        {"string.find(long, key, 1, true), string.find(long, key), string.find(long .. 'b', key, 2 ^ 20)",
         "nil,nil,1048577,2097153"},
        {"string.match(long, key), #string.match(long .. 'b', key), select(2, string.gsub(long .. 'b', key, ''))",
         "nil,1048577,1"},
        {"string.gmatch(long .. 'b', key)() == key, select(2, string.gsub(long, 'a', 'b'))", "true,2097152"},
        {"#string_replace_key(long, 'a', 'bb'), #string_replace_key(long .. key, key, '')", "4194304,2097152"},
        {"#make_url(string.rep('{KINDID}', 2 ^ 18))", std::to_string(std::to_string(store().game_id).size() << 18)},
    });
    run_lua("rich = UIRichText:create('Arial', 20, Color(0, 0, 0))  rich:setText(string.rep('\\n', 2 ^ 21) .. 'x')");
    // The two million empty lines make no items of their own, so the x is the first and only one.
    expect_lua_values({{"#rich.m_the_items, rich.m_the_items[1]:getText()", "1,x"}});
    run_lua("label = UILabelEx:create()  label:setTextEx(string.rep('W', 1e5), 100, 3)");
    // This label has no value to compare. The call only has to come back, with a line so wide that
    // a great many letters fit on it.
    run_lua(
        "wide = Label:create()  wide:setTextAreaSize(Size(2e6, 0))  "
        "wide:setTextHorizontalAlignment(HorizontalAlignment.centre)  wide:setText(string.rep('W', 2 ^ 19))");
    // The text must be longer than its 100,000 letters, since line breaks were put between them.
    expect_lua_values({{"#label:getText() > 1e5, label:getText():find('\\n') > 1", "true,true"}});
}

// Inside one step of SQLite, where its progress handler never runs: each of these held the hall for half a minute or
// more, or took gigabytes.
TEST_F(ScriptPackage, AGamesStatementIsBoundedInsideSqlitesSteps) {
    // The long text is a million zeros, the key half a million zeros and a 1. The first three
    // statements succeed: instr finds nothing and gives 0, replace leaves all 1,000,000, and trim
    // takes every zero away and leaves 0. The other four are the LIKE, the list of over four
    // million rows, the text of 1.2 MB and the row of a hundred texts of 1 MB each.
    run_lua(R"~(
        execute_sql("create table found(x)")
        local long, key = "hex(zeroblob(500000))", "hex(zeroblob(250000)) || '1'"
        execute_sql("insert into found select instr(" .. long .. ", " .. key .. ")")
        execute_sql("insert into found select length(replace(" .. long .. ", " .. key .. ", ''))")
        execute_sql("insert into found select length(trim(hex(zeroblob(250000)), replace(hex(zeroblob(250000)), '0', '1') || '0'))")
        execute_sql("insert into found select 1 where " .. long .. " like '%' || hex(zeroblob(100)) || '1'")
        execute_sql("insert into found values " .. string.rep("(1),", 2 ^ 22) .. "(1)")
        execute_sql("insert into found select length(randomblob(6e5) || randomblob(6e5))")
        execute_sql("select hex(zeroblob(5e5))" .. string.rep(", hex(zeroblob(5e5))", 99))
    )~");
    // One row for each of the three statements that succeeded, and below one log line for each of
    // the four that did not.
    EXPECT_EQ(rows("select group_concat(x) from found"), "0,1000000,0");
    EXPECT_EQ(player.logged("execute_sql failed"), 4);
    EXPECT_EQ(player.logged("execute_sql failed: string or blob too big"), 1);
    EXPECT_EQ(player.logged("execute_sql failed: out of memory"), 2);
}

TEST_F(ScriptPackage, HallData) {
    auto& data = store();
    // Nearly every field gets a value of its own, so a function that returned its neighbour would
    // be noticed.
    data.game_id = 1, data.area_id = 2, data.channel_id = 3, data.package_id = 4, data.version = 5;
    data.keyword = "kw", data.assess_address = "as", data.share_address = "sh", data.webpay_address = "we";
    data.update_address = data.update_address_v40 = "up", data.manualpay_address = "ma", data.feedback_address = "fe";
    data.module_mask = 0x80000001, data.pay_mask = 9, data.newest_version = 6;
    data.user_data = {.nickname = "\xd6\xd0", .password = "secret", .gold = 5'000'000'000, .session = "secret"};
    data.props = {{.id = 1004, .name = "horn", .desc = "loud", .sale = false}};
    data.statuses = {{.id = 1007, .name = "vip", .desc = "shiny"}};

    const auto self = json("get_self_global_user_data()");
    // The JSON keeps all of the 5,000,000,000. get_self_gold further down is cut to 32 bits: less
    // 4,294,967,296 that is 705,032,704.
    EXPECT_EQ(self["gold"].i64(), 5'000'000'000);
    EXPECT_EQ(self["nickname"].gbk(), "中");
    // The count fixes which fields a script gets, so a new field of the user data cannot reach
    // scripts unnoticed.
    EXPECT_EQ(self.names().size(), 14);
    EXPECT_EQ(json("get_prop_data_by_id(1004)").compact(),
              R"({"can_sale":false,"can_use":true,"caption":"loud","id":1004,"name":"horn","type":0})");
    EXPECT_EQ(json("get_status_data_by_id(1007)").compact(), R"({"caption":"shiny","id":1007,"name":"vip"})");
    EXPECT_EQ(json("get_level_data(900000)")["level_name"].str(), data.get_level_data(900000).level_name);

    run_lua("Notifications.addObserver('MSG_UPDATE_SELF_DATA', function() note('update') end)");
    // The mask 0x80000001 comes out as a signed number, -2147483647. Every call of
    // get_global_zorder gives the next number, so two in a row differ by one. Three setters and
    // G_update_user_data each post one update, which makes four notes. Setting a status with the
    // id 0 ends the one set before.
    expect_lua_values({
        {"get_kind_id(), get_area_id(), get_channel_id(), get_package_id(), get_version()", "1,2,3,4,5"},
        {"is_full_version(), is_checking_version(), is_newest_version(), is_visitor_account()",
         "false,true,false,true"},
        {"get_keyword(), get_update_address(), get_assess_address(), get_share_address()", "kw,up,as,sh"},
        {"get_webpay_address(), get_manualpay_address(), get_feedback_address()", "we,ma,fe"},
        {"get_module_mask(), get_pay_mask(), get_global_zorder() - get_global_zorder()", "-2147483647,9,-1"},
        {"set_music_volume(0.25), set_effects_volume(0.5), get_music_volume(), get_effects_volume()",
         "nil,nil,0.25,0.5"},
        {"type(get_bool_shake()), type(get_bool_hide_talk()), type(get_bool_down_head())", "number,number,number"},
        {"get_self_gold(), get_prop_data_by_id(9), get_status_data_by_id(9)", "705032704,,"},
        {"set_self_gold(-1), set_self_ingot(2), set_self_charm(3), get_self_ingot(), get_self_charm()",
         "nil,nil,nil,2,3"},
        {"G_update_user_data(), #notes", "nil,4"},
        {"set_prop_count_by_id(1004, 6), get_prop_count_by_id(1004)", "nil,6"},
        {"set_status_time_by_id(7, 2^31 - 1), get_status_time_by_id(7), get_prop_status(7)", "nil,2147483647,true"},
        {"set_status_time_by_id(0, 0), get_prop_status(7)", "nil,false"},
    });
    EXPECT_EQ(data.user_data.gold, -1);
}

TEST_F(ScriptPackage, WrongArgumentsRaiseErrors) {
    // Missing arguments, a wrong type, a nil and a volume that is not a number (0/0) all have to
    // end as an error in the script, before the function does anything with them.
    for (const std::string call :
         {"show_hinting()", "show_loading('x')", "show_change_phone()", "show_message_box('a', 'b')", "string_md5({})",
          "share_wechat('a', 'b', 'c', 'd')", "http_request_get('tag', 'url')", "set_self_gold(nil)",
          "get_config_value('key')", "set_prop_count_by_id(1)", "set_music_volume(0/0)"}) {
        expect_lua_errors({{call, "bad argument"}});
    }
}

TEST_F(ScriptPackage, WebRepliesReachTheirOwnHandlerOrNobody) {
    const ScriptedServer server([](const std::string& request) {
        // Both literals need their length, since a string made from the literal alone would end at
        // the zero byte. The request must arrive with its zero byte, while of the reply the script
        // gets the part before it.
        if (request.ends_with(std::string("a\0b", 3))) return ScriptedServer::reply(200, std::string("ok\0rest", 7));
        return ScriptedServer::reply(404, "not here");
    });
    // Requests go to hosts of the URL table, so the server is entered there; otherwise the call
    // would be refused.
    store().url_table = {{.id = 1, .address = server.url("/any")}};
    const auto get = "http_request_get('get', '" + server.url("/") + "', note)";
    run_lua(get);
    waits_for_replies();
    run_lua("http_request_post_repair('post', '" + server.url("/") + "', 'a\\0b', note)");
    waits_for_replies();
    // A handler gets the tag, a code and the body. The code is 0 for a good answer and else the
    // HTTP status, whose body is left out: the text of the 404 does not arrive.
    EXPECT_EQ(notes(), "get|404| post|0|ok");

    // The package changes while the request is under way. The reply still comes in, but the
    // handler belonged to the package that is gone.
    run_lua(get);
    start(package, 102);
    waits_for_replies();
    EXPECT_EQ(notes(), "");
}

TEST_F(ScriptPackage, AHandlerTellsNoAnswerAndARefusalFromAnyStatus) {
    // The server lives only to the end of this statement, so its address is one where nothing
    // listens any more.
    const auto closed = ScriptedServer([](auto&) { return ""; }).url("/");
    store().url_table = {{.id = 1, .address = closed}};
    run_lua("http_request_get('silent', '" + closed +
            "', note)  http_request_get('refused', 'http://a.invalid/', note)");
    waits_for_replies();
    // The two outcomes may come in either order, so they are sorted before the comparison. -2
    // means that the request was refused and never sent, -1 that it was sent and got no answer.
    run_lua("table.sort(notes)");
    EXPECT_EQ(notes(), "refused|-2| silent|-1|");
}

// The operator's server is named by the URL table, and its "/games/" by operator.json; the other listens on the same
// loopback address.
TEST_F(ScriptPackage, SecretsGoToTheOperatorsHostsOnly) {
    std::vector<std::string> operator_targets, foreign_requests;
    std::mutex heard;
    const ScriptedServer foreign([&](const std::string& request) {
        const std::lock_guard lock(heard);
        foreign_requests.push_back(request);
        return ScriptedServer::reply(200, "got it");
    });
    const ScriptedServer own([&](const std::string& request) {
        // The servers' handlers do not run on the test's own thread, so both lists are filled
        // under the lock.
        const std::lock_guard lock(heard);
        operator_targets.push_back(ScriptedServer::target_of(request));
        const auto jump = "Location: " + foreign.url("/caught") + "\r\n";
        return request.find(" /games/jump") != std::string::npos || request.find(" /jump") != std::string::npos
                   ? ScriptedServer::reply(307, "", jump)
                   : ScriptedServer::reply(200, "ok");
    });
    store().url_table = {{.id = 1, .address = own.url("/page?u={USERID}")}};
    get_operator_settings().game_services = {own.url("/games/")};
    store().user_data = {.user_id = 42, .accounts = "ann", .password = "plum4711", .session = "s3ss10n"};
    store().user_data.password_md5 = class_tools::md5("plum4711");
    store().feedback_address = own.url("/feedback?s={SESSION}");
    store().private_share_url = own.url("/join?s={SESSION}&c={CODE}");
    // With an empty keyword, {SESS{KEYWORD}ION} closes up to {SESSION} once it is filled, a case
    // that is tried below.
    store().keyword.clear();
    const auto device = host.get_device_id();
    run_lua("own, foreign = '" + own.url("/") + "', '" + foreign.url("/") + "'");

    // make_url fills in the id and the account but leaves the session, the password, its MD5 and
    // the device id as placeholders, so the script never holds their values. get_udid stays the
    // same from call to call without containing the device id.
    expect_lua_values({
        {"make_url('{SESSION}|{PASSWORD}|{PASSWORDMD5}|{MAC}|{USERID}|{ACCOUNTS}')",
         "{SESSION}|{PASSWORD}|{PASSWORDMD5}|{MAC}|42|ann"},
        {"get_feedback_address()", own.url("/feedback?s={SESSION}")},
        {"get_udid() == get_udid(), get_udid():find('" + device + "', 1, true)", "true,nil"},
    });
    // The session is filled in when the request is sent, and only for an address under games/. An
    // address without the session may be any on the operator's host.
    run_lua("http_request_get('own', make_url(own .. 'games/a?s={SESSION}&u={USERID}'), note)");
    run_lua("http_request_post_repair('posted', own .. 'games/b', make_url('{SESSION}'), note)");
    run_lua("http_request_get('plain', own .. 'account?u=42', note)");
    // Redirected towards the other host, with the session or without.
    run_lua(
        "http_request_get('jumped', own .. 'games/jump?s={SESSION}', note)  http_request_get('jumped', own .. "
        "'jump', note)");

    // Cuts the scheme and the address off, which leaves the colon and the port, to be joined to
    // other spellings of the same host.
    const auto foreign_port = foreign.url("").substr(std::string_view("http://127.0.0.1").size());
    // Each address is given with the reason that the log must name. The second entry becomes a
    // {SESSION} only after the keyword is filled in, and the third has the operator's host before
    // an @, where it is just a user name. The one that sends {PASSWORD} to the other server is
    // logged for the password, so that check comes before the one of the host.
    const std::pair<std::string, std::string> refused[] = {
        {"foreign .. '?s={SESSION}'", "not one of the operator's hosts"},
        {"foreign .. '{SESS{KEYWORD}ION}'", "not one of the operator's hosts"},
        {"own:sub(1, -2) .. '@' .. foreign:sub(8)", "not one of the operator's hosts"},
        {"'http://localhost" + foreign_port + "/'", "not one of the operator's hosts"},
        {"'http://127.1" + foreign_port + "/'", "not one of the operator's hosts"},
        {"foreign:sub(8)", "not one of the operator's hosts"},
        {"'ftp://127.0.0.1/'", "not one of the operator's hosts"},
        {"'HTTP://127.0.0.1" + foreign_port + "/?{PASSWORD}'", "password or device id"},
        {"own .. 'games/a?p={PASSWORD}'", "password or device id"},
        {"own .. 'games/a?p={PASSWORDMD5}'", "password or device id"},
        {"own .. 'games/a?d={MAC}'", "password or device id"},
        // The hall's own services, however the path is spelled.
        {"own .. 'account/password?s={SESSION}'", "named for games"},
        {"own .. 'games/../account?s={SESSION}'", "named for games"},
        {"own .. 'games/%2e%2E/account?s={SESSION}'", "named for games"},
        {"own .. 'games/..%2Faccount?s={SESSION}'", "named for games"},
        {"own .. 'games/%252e%252e/account?s={SESSION}'", "named for games"},
        {"own .. 'games/..;/account?s={SESSION}'", "named for games"},
        {"own .. 'games/..%5caccount?s={SESSION}'", "named for games"},
        {"own .. 'games/%c0%ae%c0%ae/account?s={SESSION}'", "named for games"},
        {"own .. 'gamesx/a?s={SESSION}'", "named for games"},
        {"own .. 'Games/a?s={SESSION}'", "named for games"},
        {"own:gsub('^http', 'https') .. 'games/a?s={SESSION}'", "named for games"},
        {"own .. '{SESSION}/games/a'", "named for games"},
    };
    for (const auto& [address, reason] : refused) run_lua("http_request_get('away', make_url(" + address + "), note)");
    run_lua("http_request_post_repair('away', foreign, make_url('{SESSION}'), note)");
    run_lua("http_request_post_repair('away', own .. 'account', make_url('{SESSION}'), note)");
    run_lua("http_request_post_repair('away', own .. 'games/a', make_url('{PASSWORD}'), note)");
    waits_for_replies();
    run_lua("table.sort(notes)");
    std::string expected;
    for (std::size_t count = 0; count < std::size(refused) + 3; ++count) expected += "away|-2| ";
    // Sorting puts the refusals first: the list and the three posts above all end in -2. A
    // redirect is reported as 307 and not followed, whether the address held the session or not.
    EXPECT_EQ(notes(), expected + "jumped|307| jumped|307| own|0|ok plain|0|ok posted|0|ok");
    // Seven addresses of the list and one post have a foreign host, four and one ask for the
    // password or the device id, and twelve and one name no service for games, so 8, 5 and 13 make
    // up all the refusals.
    EXPECT_EQ(player.logged("was refused: not one of the operator's hosts"), 8);
    EXPECT_EQ(player.logged("was refused: it asks for the player's password or device id"), 5);
    EXPECT_EQ(player.logged("was refused: the session goes only to the services named for games"), 13);
    EXPECT_EQ(player.logged("a request to 127.0.0.1" + foreign_port + " was refused"), 6);
    EXPECT_EQ(player.logged("not redirected to 127.0.0.1"), 2);
    // The log may name a refused or redirected request, but not the session's value.
    EXPECT_EQ(player.logged("s3ss10n"), 0);
    EXPECT_THAT(foreign_requests, testing::IsEmpty());
    EXPECT_THAT(operator_targets, testing::UnorderedElementsAre("/games/a?s=s3ss10n&u=42", "/games/b", "/account?u=42",
                                                                "/games/jump?s=s3ss10n", "/jump"));

    // The lobby would fill a command's address, and others open a shared link.
    run_lua("Notifications.addObserver('MSG_DO_TASK', note)  Notifications.addObserver('own', note)");
    // The first command keeps its {USERID} and passes; the one with the session is dropped. So are
    // the next two, with a placeholder that forms only after filling and with the device id.
    run_lua("notes = {}  on_do_task('openurl:' .. own .. '?u={USERID}')  on_do_task('openurl:http://x/?s={SESSION}')");
    run_lua("on_do_task('open:1|{PASS{KEYWORD}WORD}')  on_do_task('open:http://x/?{MAC}')");
    // Posting the notification directly is no way around the check, while a name of the script's
    // own passes.
    run_lua("Notifications.post('MSG_DO_TASK', 'openurl:http://x/?s={SESSION}')  Notifications.post('own', 'seen')");
    EXPECT_EQ(notes(), "openurl:" + own.url("/?u={USERID}") + " seen");
    store().module_mask = module_bit::share_wechat;
    run_lua("share_private_wechat('come', '123')");
    // In the link that is shared the code is filled in and the session stays a placeholder.
    EXPECT_THAT(host.last_call("share_wechat").at(3), testing::EndsWith("/join?s={SESSION}&c=123"));
}

// Each key that the hall reads, and one that it writes: a script reads back what it wrote, and the hall never sees it.
TEST_F(ScriptPackage, AScriptsSettingsAreItsOwn) {
    // One key gets a value beforehand, so the test covers both a setting that exists and those
    // that may be absent.
    store().set_config_value("quick_game", "1");
    const char* hall_keys[] = {"logon_type_id", "beta_version", "serverterms_url",    "customer_url",
                               "mask_task_1",   "ip",           "bool_channel_login", "openlog",
                               "reqtask",       "music_volume", "quick_game"};
    for (const auto* key : hall_keys) {
        const auto before = store().get_config_value(key, "absent");
        run_lua(std::string("set_config_value('") + key + "', 'planted')");
        // The hall reads the same as before the script wrote, though the script reads its own
        // value under the same key: the two are stored under different names.
        EXPECT_EQ(store().get_config_value(key, "absent"), before) << key;
        expect_lua_values({{std::string("get_config_value('") + key + "', 'none')", "planted"}});
    }
    // An empty key is dropped: nothing is stored, and reading gives the default.
    expect_lua_values({{"set_config_value('', 'x'), get_config_value('', 'none')", "nil,none"}});
    EXPECT_EQ(rows("select count(*) from config where key = ''"), "0");
}

TEST_F(ScriptPackage, AGamesLogLinesCarryItsKind) {
    std::string target;
    const ScriptedServer server([&](const std::string& request) {
        target = ScriptedServer::target_of(request);
        return ScriptedServer::reply(200, "");
    });
    get_operator_settings().statistics_host = server.url("/").substr(std::size("http:/"));
    store().set_last_game(1, 101);
    // Written through the store, because a script's own setting of this name would not reach the
    // hall.
    store().set_config_value("openlog", "1");
    run_lua("write_online_logs('dealt')");
    waits_for_replies();
    EXPECT_THAT(target, testing::EndsWith("?id=10101&msg=dealt"));
}

TEST_F(ScriptPackage, ADialogOpenedFromAHandlerKeepsItsOwnHandler) {
    // The first dialog's handler opens the second while the first is still closing. Each keeps its
    // own tag and data, so the second must not be dropped or answered with the first one's.
    run_lua(R"(show_message_box("first", "", 1, "好", "不", function(tag, data)
        note(tag, data)
        show_message_box("second", "", 0, "是", "否", note, note, 2)
    end, nil, 1, "one"))");
    player.tap("好");
    EXPECT_TRUE(player.waits_for("second"));
    // The third argument 0 gives a dialog with one button, so the second text is not shown.
    EXPECT_FALSE(player.sees("否"));
    player.tap("是");
    EXPECT_TRUE(player.waits_until_gone("second"));

    // Without texts and handlers the dialog still has its own cancel button and closes without a
    // note.
    run_lua("show_message_box('third', '', 1)");
    player.tap("取消");
    EXPECT_TRUE(player.waits_until_gone("third"));
    run_lua("show_sysmessage_box('fourth', 'title', 1, nil, nil, nil, note, 4, 'four')");
    host.answer_message_box("cancel");
    store().update();
    // The second dialog had no data, so its part after the bar is empty. Cancelling the fourth
    // calls the second of its two handlers; the first is nil.
    EXPECT_EQ(notes(), "1|one 2| 4|four");
}

TEST_F(ScriptPackage, SharesAndAddressesAnswerOnce) {
    store().module_mask = module_bit::share_wechat;
    store().keyword = "kw";
    // The handler of the first share starts a second share with a handler of its own. That new
    // handler must survive the end of the first call.
    run_lua(R"(note(share_wechat("t", "d", "unused", "link", 1, function(...)
        note(...)
        note(share_private_wechat("come", "123", note))
    end)))");
    EXPECT_THAT(host.last_call("share_wechat"), ElementsAre("t", "d", testing::EndsWith("icon/kw.png"), "link", "1"));
    // The first answer goes to the outer handler, the second to the one set inside it, and the
    // third finds none left.
    answer(answer_kind::wechat_share, 0);
    answer(answer_kind::wechat_share, 2);
    answer(answer_kind::wechat_share, 3);
    run_lua("note(run_url('a://b', note))");
    player.tap("打开");
    ASSERT_TRUE(player.waits_until([&] { return !host.calls("run_url").empty(); }));
    answer(answer_kind::run_url, 5);
    // Read in order: the first share was accepted, it ended with 0 and the second was accepted,
    // that one ended with 2, then run_url was accepted and ended with 5. The answer 3 left no
    // trace.
    EXPECT_EQ(notes(), "1 0|0 1 2|0 1 5");

    // The question outlives the package that asked.
    run_lua("run_url('a://b', note)");
    start(package, 102);
    player.tap("打开");
    player.waits(0.5);
    // The count stays at the one call from before, so agreeing after the package has gone starts
    // nothing.
    EXPECT_EQ(host.calls("run_url").size(), 1u);
    answer(answer_kind::run_url, 5);
    EXPECT_EQ(notes(), "");
}

// A game enters rooms and opens the hall's panels, asks the player before it sends him away from the operator's hosts,
// and sends no text message.
TEST_F(ScriptPackage, ACommandThatLeavesTheDeviceIsThePlayersToAllow) {
    const ScriptedServer own([](auto&) { return ScriptedServer::reply(200, ""); });
    store().url_table = {{.id = 1, .address = own.url("/page")}};
    run_lua("Notifications.addObserver('MSG_DO_TASK', note)");
    const auto page = own.url("/page?u={USERID}");
    // True marks the commands that are passed on at once. The names are compared exactly, so Enter
    // and a name with an escaped letter are refused like an unknown one.
    const std::pair<std::string, bool> commands[] = {
        {"enter:3", true},
        {"enter_private_room:101001|123", true},
        {"enter_redpacket:1010001", true},
        {"show:101001", true},
        {"friend:123456", true},
        {"copy:room 7", true},
        {"open:1", true},
        {"open:4|page3", true},
        {"openurl:" + page, true},
        {"open:" + page, true},
        {"sendsms:10086|TD", false},
        {"sendsms:10086", false},
        {"open:file:///etc", false},
        {"openurl:file:///etc/passwd", false},
        {"share:x", false},
        {"Enter:3", false},
        {"%65nter:3", false},
    };
    for (const auto& [command, at_once] : commands) {
        run_lua("notes = {}  on_do_task('" + command + "')");
        EXPECT_EQ(notes(), at_once ? command : "") << command;
    }

    // The first round declines an open command and the second accepts an openurl one. The question
    // shows the address with the id filled in, while the command that is passed on keeps its
    // placeholder.
    for (const auto* answer : {"取消", "打开"}) {
        run_lua(std::string("notes = {}  on_do_task('") + (answer == std::string("打开") ? "openurl:" : "open:") +
                "http://x.example/a?u={USERID}')");
        ASSERT_TRUE(player.waits_for("是否离开游戏，打开以下地址？\nhttp://x.example/a?u=0"));
        player.saves_screen("script_leaves_for");
        player.tap(answer);
        player.waits(0.5);
    }
    EXPECT_EQ(notes(), "openurl:http://x.example/a?u={USERID}");
    // One line for each of the seven commands marked false; declining a question is not logged as
    // a refusal.
    EXPECT_EQ(player.logged("which no game may give"), 7);

    // The earlier calls are dropped, so show_url is counted from here.
    host.forget_calls();
    // The operator's page opens at once, the other address is asked about first, and both return
    // 1; an empty address returns 0. The second show_url call comes only after the tap.
    expect_lua_values({{"open_url('" + page + "'), open_url('http://x.example/'), open_url('')", "1,1,0"}});
    player.tap("打开");
    player.waits(0.5);
    ASSERT_EQ(host.calls("show_url").size(), 2u);
    EXPECT_THAT(host.calls("show_url")[1], ElementsAre("http://x.example/"));
    expect_lua_values({{"open_url('http://x.example/' .. string.rep('a', 3000))", "0"}});

    // A long one shows its start.
    run_lua("open_url('http://x.example/' .. string.rep('a', 80) .. string.rep('字', 100))");
    ASSERT_TRUE(player.waits_for("打开"));
    player.saves_screen("script_leaves_for_long");
    player.tap("取消");
    player.waits(0.5);
    // Still two, since the long address was declined.
    EXPECT_EQ(host.calls("show_url").size(), 2u);
}

TEST_F(ScriptPackage, HintAndBusyOverlay) {
    // The argument 1 brings the busy picture up and 2 takes it away again.
    run_lua("show_hinting('轮到你了', 'any')  show_gold_rain()  show_loading(1)");
    EXPECT_TRUE(player.waits_for("轮到你了"));
    EXPECT_TRUE(player.sees("common_new/loading/Loading.png"));
    run_lua("show_loading(2)");
    EXPECT_FALSE(player.sees("common_new/loading/Loading.png"));
}

TEST_F(ScriptPackage, OpensTheShops) {
    store().module_mask = module_bit::shop;
    // Called with its argument and without, so the argument must be optional.
    run_lua("show_shop(1)  show_shop()");
    EXPECT_TRUE(player.waits_for("btn_title_ingot_2.png"));
    run_lua("show_vip()");
    EXPECT_TRUE(player.waits_for("title_vip.png"));
}

TEST_F(ScriptPackage, WidgetClasses) {
    run_lua(R"(
        white = Color(255, 255, 255)
        rich, label, head = UIRichText:create("Arial", 20, white), UILabelEx:create(), UICustomImage:create()
        edit, bare = UIEditBox:create("name", Size(200, 40), "Arial", 20), UIEditBox:new()
        picture, hole, button = Node:create(), Node:create(), UIButtonExSmall:create()
        clip = UIClippingNode:create(picture))");
    // The colour tag splits the text, so a and b become two items, the second with no green. An
    // edit box made by new has no native box, so setting its text does nothing and reading gives
    // an empty string. A child added to the clipping node goes into its hole node, and touch stays
    // off there even when it is switched on.
    expect_lua_values({
        {"rich.m_int_max_width, rich.m_int_line_height, rich.m_str_font_name, rich.m_the_color.g",
         "999999999,20,Arial,255"},
        {"rich:setText('a<color value=0xffff0000>b'), #rich.m_the_items, rich.m_the_items[2]:getColor().g", "nil,2,0"},
        {"rich:check('<color value=0xffff0000>'), UIRichText():init('Arial', 9, white, 0, 0)", "true,true"},
        {"label:setTextEx('abcdefghijklmnop', 60.9, 2), label:getText():sub(-3), UILabelEx.new", "nil,...,nil"},
        {"head:set_real_head(80, 80, 7, 0, 1, true), head.m_bool_have_head, head.m_int_user_id", "nil,true,7"},
        {"head:set_real_head(80, 80, 7, 0, 1), head.m_bool_have_head, head:on_update_return(0, nil)", "nil,false"},
        {"edit:setText('ann'), edit.m_ptr_edit_box:getText(), edit:onTouchBegan(Point(5, 5), nil)", "nil,ann,true"},
        {"bare:setText('x'), bare:getText(), bare.m_ptr_edit_box", "nil,,nil"},
        {"clip:addChild(hole), hole:getParent() == clip:getHoleNode(), clip.m_ptr_base_node == picture",
         "nil,true,true"},
        {"clip:setTouchEnabled(true), clip:isTouchEnabled()", "nil,false"},
        {"button:setTitleText('go'), button:onPressStateChangedToPressed(), getmetatable(button)",
         "nil,nil,UIButtonExSmall"},
    });
    run_lua("rich.m_int_font_size = 30.9  rich.m_the_items_sleep = rich.m_the_items");
    // A fraction is cut when it is stored in a whole number, so 30.9 reads as 30. The items can be
    // assigned from one list to the other.
    expect_lua_values({{"rich.m_int_font_size, #rich.m_the_items_sleep", "30,2"}});
    // The first three calls have a wrong number or type of arguments, the next ones a wrong or
    // missing object. A node may not come to lie inside itself, directly or through its hole node,
    // and a deleted object is refused and not deleted twice.
    expect_lua_errors({
        {"rich:init('Arial', 20, white)", "error in function 'init'"},
        {"label:setTextEx('a', 1, 2, 3)", "error in function 'setTextEx'"},
        {"head:set_head(1, 2, 3, 4, {})", "error in function 'set_head'"},
        {"UIEditBox.getText(nil)", "invalid 'self'"},
        {"UIClippingNode:create(nil)", "error in function 'create'"},
        {"UIRichText['.get'].m_the_items(head)", "invalid 'self'"},
        {"rich.m_the_items = {head}", "invalid type in variable assignment"},
        {"clip.m_ptr_holes_node = clip", "contain itself"},
        {"hole:addChild(clip)", "contain itself"},
        {"bare:delete()  bare:delete()", "invalid 'self' in function 'delete'"},
    });
}

TEST_F(ScriptPackage, EachWayOfMakingAWidgetHasItsOwnLifetime) {
    // Lets objects that are only waiting to be released go before the count is taken.
    player.waits(0.1);
    const auto before = Ref::liveCount();
    const auto alive_after = [&](const std::string& source) {
        run_lua(source + "  collectgarbage()");
        player.waits(0.1);
        return Ref::liveCount() - before;
    };
    // What new makes lives until delete, what new_local makes belongs to Lua's collector, and what
    // create makes goes by itself if nobody keeps it. So a and b are alive here and c is not,
    // although a variable still names it.
    EXPECT_EQ(
        alive_after("a, b, c = UIRichText:new(), UIRichText:new_local(), UIRichText:create('', 9, Color(0, 0, 0))"), 2);
    EXPECT_EQ(alive_after("b = nil"), 1);
    // Deleting a widget also takes it out of its parent, so no reference in the layout keeps it
    // alive.
    EXPECT_EQ(alive_after("host:addChild(a)  a:delete()"), 0);
    // The layout holds the first of these and nothing deletes the second. Resetting the engine
    // frees the second, and the layout's child remains.
    EXPECT_EQ(alive_after("host:addChild(UIRichText())  UIRichText:new()"), 2);
    class_tools::reset_script_engine();
    EXPECT_EQ(alive_after(""), 1);
}

TEST_F(ScriptPackage, NoMisuseOfTheWidgetsCrashesOrLeaks) {
    misuse_lua_classes(player);
    // Heads are kept by their downloads until then.
    Director::shutDown();
    // Compared with 0 and not with a count from before, since the shutdown takes the stage and the
    // fixture's own nodes with it.
    EXPECT_EQ(Ref::liveCount(), 0);
}

}  // namespace
}  // namespace hall
