/*
 * Checks the store's database from both ends: through the store, across restarts, locks, damage
 * and a full disk, and directly on sql_connection. The store tests write, often restart so that
 * answers come from the file instead of memory, and read back. Second connections and folder locks
 * play another process. The SqlConnection tests need no store: they check what a statement may
 * reach, that the connection's text functions agree with SQLite's, and that limited statements end
 * at their bounds.
 */
#include <gmock/gmock.h>

#include <sqlite3.h>

#include <future>
#include <random>
#include <thread>

#include "core/tools/tools.h"
#include "engine/base/text.h"
#include "support/small_disk.h"
#include "support/store_fixture.h"

using namespace hall;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::Not;

namespace {

class Database : public test::StoreFixture {
protected:
    Database() {
        restart();
        store().create_friend_table();
    }

    static std::string saved_account() {
        // Starting from "none" tells an account that was never written into these variables apart
        // from one read as empty.
        std::string account = "none", password = "none";
        store().get_local_accout(account, password);
        return account + "/" + password;
    }

    static std::vector<struct_friend_chat> chat_with(int partner) {
        std::vector<struct_friend_chat> lines;
        store().select_friend_chat(lines, partner);
        return lines;
    }
};

TEST_F(Database, SettingsKeepTheirLastValueWhateverTheyHold) {
    // The key would end a quoted literal if it were pasted into a statement. The length of 4 is
    // needed because the value has a zero byte inside, and its last byte is not valid UTF-8.
    const std::string key = "k'); drop table config; --", value("a\0'\xC4", 4);
    store().set_config_value(key, "first");
    store().set_config_value(key, value);
    store().set_config_value("empty", "");
    EXPECT_FALSE(store().set_config_value("", "x"));
    restart();
    EXPECT_EQ(store().get_config_value(key, "default"), value);
    // A stored empty value is not a missing one, so the default must not take its place.
    EXPECT_EQ(store().get_config_value("empty", "default"), "");
    EXPECT_EQ(store().get_config_value("", "default"), "default");
}

TEST_F(Database, AnOlderInstallsFileIsTakenOver) {
    store().set_config_value("kept", "yes");
    // The store has to let go of the file before it is moved to the place where the older install
    // kept it.
    destroy_shared_objects();
    ASSERT_TRUE(class_tools::move_file(document("database.db"), folder / "database.db"));
    restart();
    EXPECT_EQ(store().get_config_value("kept"), "yes");
    EXPECT_FALSE(class_tools::file_exist(folder / "database.db"));
}

TEST_F(Database, WithoutAFileEverythingHasItsDefault) {
    host.delete_file(document("database.db"));
    // A folder under the database's name keeps SQLite from opening or creating the file.
    class_tools::create_directory(document("database.db"));
    restart();
    EXPECT_FALSE(store().set_config_value("key", "value"));
    EXPECT_EQ(store().get_config_value("key", "default"), "default");
    EXPECT_EQ(saved_account(), "none/none");
}

TEST_F(Database, AWriteWaitsWhileTheFileIsBusy) {
    sql_connection other;
    other.open(document("database.db"));
    ASSERT_TRUE(other.run("begin exclusive"));
    // The future waits for its thread when it is destroyed. Being declared after `other`, it goes
    // first, so the connection outlives the commit.
    const auto release = std::async(std::launch::async, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        other.run("commit");
    });
    EXPECT_TRUE(store().set_config_value("key", "value"));
    EXPECT_EQ(store().get_config_value("key"), "value");
}

TEST_F(Database, AFileHeldByAnotherProcessAtTheStartIsToldUntilItIsFree) {
    store().set_config_value("key", "value");
    sql_connection other;
    ASSERT_EQ(other.open(document("database.db")), sql_open::ok);
    ASSERT_TRUE(other.run("begin exclusive"));
    restart();
    // The store starts even so: it names the problem and answers with defaults rather than with
    // what the file holds.
    EXPECT_EQ(store().get_database_problem(), database_problem::locked);
    EXPECT_EQ(store().get_config_value("key", "default"), "default");
    EXPECT_EQ(store().get_config_int("mask_task_1"), 0);

    ASSERT_TRUE(other.run("commit"));
    // Calling init() again on the same store is enough to recover; no restart is needed.
    store().init();
    EXPECT_EQ(store().get_database_problem(), database_problem::none);
    EXPECT_EQ(store().get_config_value("key"), "value");
}

TEST_F(Database, ASecondHallOnTheDataFolderIsToldAndTheFirstKeepsTheFile) {
    folder_lock first_hall;
    ASSERT_FALSE(first_hall.take(document("hall.lock"))) << "the running hall holds it";
    // The running store holds the lock, so it has to go before `first_hall` can take it and play
    // the hall that was there first.
    engine::destroy_shared_objects();
    ASSERT_TRUE(first_hall.take(document("hall.lock")));
    restart();
    EXPECT_EQ(store().get_database_problem(), database_problem::other_hall);
    // The write is refused although the database file itself is not locked: the folder lock alone
    // decides.
    EXPECT_FALSE(store().set_config_value("key", "value"));

    first_hall.release();
    store().init();
    EXPECT_EQ(store().get_database_problem(), database_problem::none);
    EXPECT_TRUE(store().set_config_value("key", "value"));
}

// Such a file failed every statement at every start: the password was asked for again, and nothing was ever saved.
TEST_F(Database, ADamagedFileIsKeptAsideAndANewOneMadeOnce) {
    // 200 values of 100 bytes push the file past 8192 bytes, so that there are pages behind the
    // first 4096 bytes to damage.
    for (int key = 0; key < 200; ++key) store().set_config_value(std::to_string(key), std::string(100, 'v'));
    engine::destroy_shared_objects();
    auto damaged_pages = test::read_file(document("database.db"));
    ASSERT_GT(damaged_pages.size(), 8192u);
    // The first 4096 bytes, with SQLite's file header, stay whole. The file still looks like a
    // database when opened, unlike the first kind of damage, which is no database from its first
    // byte.
    std::fill(damaged_pages.begin() + 4096, damaged_pages.end(), 'Z');
    test::write_file(document("games/7/list.xml"), "<list version=\"3\"/>");

    int kept = 0;
    for (const auto& damage : {std::string(5000, 'Z'), damaged_pages}) {
        // The second damaged file gets a name of its own, so the first one kept aside is not
        // overwritten.
        const auto aside = document(kept++ == 0 ? "database.db.damaged" : "database.db.damaged-2");
        test::write_file(document("database.db"), damage);
        // A log left beside the old file must not be applied to the new one, so it has to go too.
        test::write_file(document("database.db-wal"), "its log");
        restart();
        EXPECT_EQ(store().get_database_problem(), database_problem::none);
        EXPECT_TRUE(store().take_replacement_notice());
        EXPECT_FALSE(store().take_replacement_notice());
        EXPECT_EQ(test::read_file(aside), damage);
        EXPECT_FALSE(class_tools::file_exist(document("database.db-wal")));
        EXPECT_TRUE(class_tools::file_exist(document("games/7/list.xml"))) << "a new database is no first run";
        EXPECT_TRUE(store().set_config_value("key", "kept"));
        // The new file must open as a sound one. If this start replaced it again, the notice would
        // return and the value would be lost.
        restart();
        EXPECT_FALSE(store().take_replacement_notice());
        EXPECT_EQ(store().get_config_value("key"), "kept");
    }
    EXPECT_FALSE(class_tools::file_exist(document("database.db.damaged-3")));
}

// Only SQLite's word that the file is damaged moves it: a file that is busy, or that the disk cannot grow, stays.
TEST_F(Database, ABusyFileOrAFullDiskIsNoDamage) {
    store().set_config_value("key", "value");
    const auto before = test::read_file(document("database.db"));
    {
        sql_connection other;
        ASSERT_EQ(other.open(document("database.db")), sql_open::ok);
        ASSERT_TRUE(other.run("begin exclusive"));
        // The lock lasts until `other` closes at the end of this block, so the restart in the next
        // block finds the file free.
        restart();
        EXPECT_EQ(store().get_database_problem(), database_problem::locked);
    }
    {
        // The disk is limited to the size the file already has, so there is no room for the long
        // value. Whether that write reports failure is left open; what counts is that the file is
        // neither moved nor emptied.
        const test::SmallDisk disk(before.size());
        restart();
        store().set_config_value("long", std::string(100'000, 'x'));
    }
    EXPECT_FALSE(class_tools::file_exist(document("database.db.damaged")));
    EXPECT_FALSE(store().take_replacement_notice());
    restart();
    EXPECT_EQ(store().get_config_value("key"), "value");
}

TEST_F(Database, AStatementThatStaysBusyFailsInTheEnd) {
    sql_connection other;
    ASSERT_EQ(other.open(document("database.db")), sql_open::ok);
    ASSERT_TRUE(other.run("begin exclusive"));
    // Nobody lets go of the lock during this call, so the wait for a busy file must have an end.
    // The same connection has to work again after the commit.
    EXPECT_FALSE(store().set_config_value("key", "value"));
    ASSERT_TRUE(other.run("commit"));
    EXPECT_TRUE(store().set_config_value("key", "value"));
}

TEST_F(Database, ThePasswordIsReadableOnlyWithItsKeyAndAccount) {
    store().set_local_accout("ann", "s3cret-word");
    restart();
    EXPECT_EQ(saved_account(), "ann/s3cret-word");
    const auto file = test::read_file(document("database.db"));
    EXPECT_THAT(file, Not(HasSubstr("s3cret")));
    // The hex form is searched for as well, since a password that was merely encoded would pass
    // the check before it.
    EXPECT_THAT(file, Not(HasSubstr(class_tools::hex_encode("s3cret"))));

    // The saved password is tied to its account name, must not be accepted as plain text, and must
    // not be longer than what was written. In each case the name is still read and the password
    // comes back empty.
    for (const std::string change : {"username = 'bob'", "password = 's3cret-word'", "password = password || '00'"}) {
        store().set_local_accout("ann", "s3cret-word");
        store().execute_sql("update accouts set " + change);
        EXPECT_THAT(saved_account(), testing::EndsWith("/")) << change;
    }
    store().set_local_accout("ann", "s3cret-word");
    const auto key = std::exchange(host.storage_key, "");
    // With no key and the same account, the saved password is left alone. Further down, a
    // different account without a key is saved under its name with no password.
    store().set_local_accout("ann", "another-word");
    host.storage_key = key;
    EXPECT_EQ(saved_account(), "ann/s3cret-word") << "a key store that failed once overwrote the saved password";
    // One changed bit in the key is enough: the name remains and the password is empty.
    host.storage_key[0] ^= 1;
    EXPECT_EQ(saved_account(), "ann/");
    host.storage_key.clear();
    store().set_local_accout("bob", "s3cret-word");
    EXPECT_EQ(saved_account(), "bob/");
}

TEST_F(Database, AReplacementThatFailsHalfwayKeepsTheOldAccount) {
    store().set_local_accout("ann", "one");
    // The trigger fails the insert after the old row has been dealt with, so the old account
    // survives only if the whole replacement is undone together.
    store().execute_sql("create trigger refuse before insert on accouts begin select raise(abort, 'full'); end");
    store().set_local_accout("bob", "two");
    restart();
    EXPECT_EQ(saved_account(), "ann/one");
}

TEST_F(Database, NoticesAndTheirReadMarks) {
    int id = 9, type = 9;
    std::string content = "stale";
    store().get_last_notice(id, type, content);
    // With no notice stored the three variables are overwritten, not left at their old content.
    EXPECT_EQ(std::tuple(id, type, content), std::tuple(0, 0, ""));
    store().set_last_notice(1, 1, "old");
    store().set_last_notice(2, 3, "公告");
    store().get_last_notice(id, type, content);
    EXPECT_EQ(std::tuple(id, type, content), std::tuple(2, 3, "公告"));

    // Notice 5 is marked read and then unread again, so only 6 and 4 remain. The 99 put in
    // beforehand shows that the list is cleared first.
    for (const auto& [notice, read] : {std::pair{5, 1}, {6, 1}, {5, 0}, {4, 1}}) store().set_notice_read(notice, read);
    std::vector<int> ids{99};
    store().get_notice_read(ids);
    EXPECT_THAT(ids, ElementsAre(6, 4));
}

TEST_F(Database, FriendsComeClosestFirstAndBelongToOneUser) {
    store().update_friend_list({1, 0, 0, 5, "old"});
    store().update_friend_list({1, 0, 0, 5, "ann"});
    // The nickname arrives URL-encoded: the three escaped bytes are one Chinese character and the
    // plus sign is a space.
    store().update_friend_list({2, 0, 1, 5, "%E4%BD%A0+b"});
    store().update_friend_intimacy(2);
    // User 3 is no friend, and raising the intimacy must not create one. User 2 goes from 5 to 6
    // and so comes before user 1.
    store().update_friend_intimacy(3);
    std::vector<struct_friend_data> friends;
    store().select_friend_list(friends);
    EXPECT_THAT(friends,
                ElementsAre(Field(&struct_friend_data::nickname, "你 b"), Field(&struct_friend_data::nickname, "ann")));
    struct_friend_data cached;
    ASSERT_TRUE(store().get_friend_data_by_user_id(2, cached));
    EXPECT_EQ(cached.intimacy, 6);

    store().user_data.user_id = 8;
    store().select_friend_list(friends);
    EXPECT_TRUE(friends.empty());
}

TEST_F(Database, AChatKeepsItsNewestThirtyLines) {
    store().execute_sql("begin");
    // The ids go in from high to low, so "newest" has to mean the highest id and not the last
    // insert. Of 45 lines, 16 to 45 remain, lowest first.
    for (int id = 45; id >= 1; --id) store().insert_friend_chat({7, 1, "hi", id, "title", "open:shop", 99});
    store().insert_friend_chat({system_user_id, 2, "welcome", 1});
    store().execute_sql("commit");
    const auto lines = chat_with(7);
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_THAT(lines.front(), testing::FieldsAre(7, 1, "hi", 16, "title", "open:shop", 99));
    store().execute_sql("delete from friend_chat_0 where chatid > 16");
    EXPECT_EQ(chat_with(7).size(), 1u);

    // Partner 0 stands for all chats, except the one with the system user.
    store().delete_friend_chat(0);
    EXPECT_TRUE(chat_with(7).empty());
    EXPECT_EQ(chat_with(system_user_id).size(), 1u);
}

TEST(SqlConnection, NoStatementReachesAnotherFileOrNativeCode) {
    test::TempFolder folder;
    sql_connection database;
    database.open(folder / "own.db");
    ASSERT_TRUE(database.run("create table kept(a)"));

    const std::string other = folder / "other.db";
    for (const std::string& statement :
         {"attach '" + other + "' as other", "attach '" + other + "' || '' as other", "vacuum into '" + other + "'",
          "pragma Temp_Store_Directory = '" + folder.path() + "'",
          std::string("select fts3_tokenizer('forged', x'4141414141414141')")}) {
        EXPECT_FALSE(database.run(statement)) << statement;
    }
    EXPECT_FALSE(class_tools::file_exist(other));
    // A plain vacuum attaches a temporary database inside SQLite, and the ban on attaching must
    // not break it.
    EXPECT_TRUE(database.run("vacuum"));
}

// The connection's own instr, replace and trim against SQLite's, in a connection that has only SQLite's: texts of
// any bytes, blobs, numbers and nulls, and trimming sets of broken characters.
TEST(SqlConnection, TheLinearTextFunctionsAnswerAsSqlitesOwn) {
    test::TempFolder folder;
    sql_connection ours;
    ours.open(folder / "own.db");
    sqlite3* plain = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &plain), SQLITE_OK);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closed(plain, sqlite3_close);
    const auto theirs = [&](const std::string& query) {
        // Without a row the error text becomes the answer, so it can never equal a proper result
        // by accident.
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(plain, query.c_str(), -1, &statement, nullptr);
        std::string answer = sqlite3_step(statement) == SQLITE_ROW
                                 ? reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))
                                 : std::string("error: ") + sqlite3_errmsg(plain);
        sqlite3_finalize(statement);
        return answer;
    };

    // Hex of characters one to four bytes long, of lead and continuation bytes torn from them, of
    // a zero byte and of a byte that UTF-8 never uses.
    const std::string_view pieces[] = {"61", "62", "20", "c3a9", "c3", "a9", "80", "e4b8ad", "f09f9880", "00", "ff"};
    // A fixed seed gives the same 3000 rounds in each run, so a failure can be repeated.
    std::mt19937 random(3);
    const auto bytes = [&](std::size_t most) {
        std::string hex;
        for (auto count = random() % (most + 1); count > 0; --count) hex += pieces[random() % std::size(pieces)];
        return hex;
    };
    const auto value = [&](std::size_t most) -> std::string {
        switch (random() % 8) {
            case 0: return "x'" + bytes(most) + "'";
            case 1: return std::to_string(static_cast<int>(random() % 200) - 20);
            case 2: return random() % 4 ? "1.5" : "null";
            default: return "cast(x'" + bytes(most) + "' as text)";
        }
    };
    for (int round = 0; round < 3000; ++round) {
        // Search texts alternate between at most 2 and at most 4 pieces; short ones are found more
        // often.
        const auto subject = value(12), key = value(round % 2 ? 2 : 4), other = value(3);
        const auto arguments = engine::format("%s, %s", subject.c_str(), key.c_str());
        for (const char* name : {"instr", "replace", "trim", "ltrim", "rtrim"}) {
            const auto call = engine::format("%s(%s%s)", name, arguments.c_str(),
                                             name == std::string_view("replace") ? (", " + other).c_str() : "");
            // hex() shows bytes behind a zero byte that reading the text would cut off. It gives
            // the same empty text for null and for an empty string, so typeof() is put in front to
            // tell them apart.
            const auto query = engine::format("select typeof(%s) || ' ' || quote(hex(%s))", call.c_str(), call.c_str());
            const auto rows = ours.select(query);
            ASSERT_EQ(rows.size(), 1u) << call;
            EXPECT_EQ(rows[0][0].text, theirs(query)) << call;
        }
    }
}

// A statement of outside code: its time, its text, its values, its memory and what it may build are all bounded.
TEST(SqlConnection, OutsideStatementsKeepToTheirBounds) {
    test::TempFolder folder;
    sql_connection database;
    database.open(folder / "own.db");
    // Permits every action, so that a statement can be stopped by the bounds alone.
    const auto allow = [](void*, int, const char*, const char*, const char*, const char*) { return SQLITE_OK; };
    // Time enough for a build with sanitizers: what is tested is that each ends, and how.
    const auto run = [&](const std::string& statement, std::chrono::milliseconds longest = std::chrono::seconds(30)) {
        // One MiB each for the text and for a value, and 64 MiB of memory. The hex of 500,000
        // bytes has 1,000,000 characters and fits under 1,048,576; that of 600,000 bytes has
        // 1,200,000 and does not.
        return database.run_limited(statement, {allow, longest, 1 << 20, 1 << 20, std::int64_t{64} << 20});
    };
    const auto repeated = [](std::string_view part, int count) {
        std::string text;
        for (int index = 0; index < count; ++index) text += part;
        return text;
    };
    EXPECT_EQ(run("create table kept(a)"), SQLITE_DONE);
    const std::pair<std::string, int> cases[] = {
        // Each of these ran half a minute or more inside one step, where no progress handler runs.
        {"insert into kept select instr(hex(zeroblob(500000)), hex(zeroblob(250000)) || '1')", SQLITE_DONE},
        {"insert into kept select length(replace(hex(zeroblob(500000)), hex(zeroblob(250000)) || '1', ''))",
         SQLITE_DONE},
        {"insert into kept select trim(hex(zeroblob(250000)), replace(hex(zeroblob(250000)), '0', '1') || '0')",
         SQLITE_DONE},
        {"select 1" + repeated(" ", 2 << 20), SQLITE_TOOBIG},
        {"select length(hex(zeroblob(600000)))", SQLITE_TOOBIG},
        {"select hex(zeroblob(500000)) like '%' || hex(zeroblob(40)) || '1'", SQLITE_ERROR},
        {"select hex(zeroblob(500000))" + repeated(", hex(zeroblob(500000))", 99), SQLITE_NOMEM},
        {"select 1 where 1 in (" + repeated("1, ", 200'000) + "1)", SQLITE_NOMEM},
        {"select " + repeated("(", 300) + "1" + repeated(")", 300), SQLITE_ERROR},
        {"select 1" + repeated(" union select 1", 60), SQLITE_ERROR},
    };
    // The results tell which bound was met. A hundred columns of 1,000,000 characters pass the
    // value bound one by one but not 64 MiB together, and 200,000 list entries are 600,000 bytes
    // of text, so memory ends them and not length.
    for (const auto& [statement, result] : cases) EXPECT_EQ(run(statement), result) << statement.substr(0, 90);
    // A quarter of a million rows in one statement: its parse would take a gigabyte at the end.
    EXPECT_NE(run("insert into kept values " + repeated("(1),", 1 << 18) + "(1)"), SQLITE_DONE);
    // The same list ran out of memory above. It passes here because the bounds belong to
    // run_limited() and are lifted when it returns.
    EXPECT_TRUE(database.run("select 1 where 1 in (" + repeated("1, ", 200'000) + "1)"));

    // Parsing a long text runs no progress handler either. Memory enough that only the time can end it, however slowly
    // the machine lets the watch run.
    EXPECT_EQ(database.run_limited("select 1 where 1 in (" + repeated("1, ", 300'000) + "1)",
                                   {allow, std::chrono::milliseconds(1), 1 << 20, 1 << 20, std::int64_t{1} << 30}),
              SQLITE_INTERRUPT);
    // Three rows come from the three inserts that finished; the refused insert of many rows left
    // none behind.
    EXPECT_EQ(database.select("select count(*) from kept")[0][0].text, "3");
    EXPECT_TRUE(database.run("select length(hex(zeroblob(600000)))"));
}

TEST_F(Database, DialoguesAndApplications) {
    // Partner 1 comes twice: the second update makes no new row but moves the dialogue behind
    // partner 2.
    for (const int partner : {1, 2, 3, 1}) store().update_friend_dialogue({partner, 1, 10, 20});
    store().update_friend_dialogue_read(2, 0);
    store().delete_friend_dialogue(3);
    std::vector<struct_friend_dialogue> dialogues;
    store().select_friend_dialogue(dialogues);
    EXPECT_THAT(dialogues, ElementsAre(testing::FieldsAre(2, 0, 10, 20), testing::FieldsAre(1, 1, 10, 20)));

    for (const int applicant : {4, 5}) store().insert_friend_apply({applicant, 2, 1, "name", "hello"});
    store().delete_friend_apply(4);
    std::vector<struct_friend_apply> applications;
    store().select_friend_apply(applications);
    EXPECT_THAT(applications, ElementsAre(testing::FieldsAre(5, 2, 1, "name", "hello", "", "")));
}

}  // namespace
