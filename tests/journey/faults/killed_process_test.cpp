// The hall runs in a process of its own and is killed while it writes. Then it is started again on what is left. Or it
// runs on, and another hall, or another program, holds its data folder.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "app/lifecycle.h"
#include "core/store/folder_lock.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "core/update/game_update.h"
#include "engine/app/director.h"
#include "engine/base/text.h"
#include "sandbox/ledger/database.h"
#include "support/fault_run.h"
#include "support/journey.h"

namespace test {
namespace {

using namespace hall;
using Time = std::chrono::steady_clock;

constexpr int game_id = 101, file_count = 24, settings_per_run = 12;
// The child writes a byte to this descriptor when its work begins, and another when it is done.
constexpr int report_descriptor = 3;

testing::AssertionResult is_in_lobby(Player& player) {
    return player.waits_until([] { return get_share_global_data()->get_curr_scene() == scene_id::lobby; });
}

void updates_game(Player& player) {
    std::optional<int> result;
    get_share_game_update()->download_game(game_id, [&](int code) { result = code; });
    ASSERT_TRUE(player.waits_until([&] { return result.has_value(); }));
    EXPECT_EQ(result, 0);
}

void writes_settings() {
    auto* store = get_share_global_data();
    std::string address;
    int port = 0;
    store->get_lobby_address(address, port);
    for (int i = 0; i < settings_per_run; ++i) {
        store->set_config_int("count", store->get_config_int("count") + 1);
        store->set_lobby_address(address, port);
        class_tools::set_persistence_account("ann", sample_password);
    }
}

void works_until_killed(const std::string& work) {
    const auto reports = [] { ASSERT_EQ(write(report_descriptor, "!", 1), 1); };
    TestHost host;
    Player player;
    const char *resources = std::getenv("HALL_CHILD_RESOURCES"), *data = std::getenv("HALL_CHILD_DATA");
    ASSERT_TRUE(resources && data);
    ASSERT_EQ(lifecycle::prepare(resources, data), "");
    lifecycle::init_renderer(960, 640);
    if (work == "logon") reports();
    ASSERT_TRUE(is_in_lobby(player));
    if (work != "logon") reports();
    if (work == "update") updates_game(player);
    if (work == "settings") writes_settings();
    ASSERT_FALSE(testing::UnitTest::GetInstance()->Failed());
    reports();
    pause();
}

// The child is this test program again, on the parent's folders. It never gets as far as a test.
struct ChildsPart : testing::Environment {
    void SetUp() override {
        const char* work = std::getenv("HALL_CHILD_WORK");
        if (!work) return;
        works_until_killed(work);
        std::exit(EXIT_FAILURE);
    }
};
[[maybe_unused]] const auto* const childs_part = testing::AddGlobalTestEnvironment(new ChildsPart);

class Child {
public:
    Child(const TestSandbox& sandbox, const std::string& work) {
        std::string settings[] = {"HALL_CHILD_WORK=" + work, "HALL_CHILD_RESOURCES=" + sandbox.resources(),
                                  "HALL_CHILD_DATA=" + sandbox.data(), "TMPDIR=" + m_temporary.path()};
        std::vector<char*> environment;
        for (auto& setting : settings) environment.push_back(setting.data());
        for (char** inherited = environ; *inherited; ++inherited) environment.push_back(*inherited);
        environment.push_back(nullptr);

        int ends[2];
        EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, ends[1], report_descriptor);
        char program[] = "/proc/self/exe", brief[] = "--gtest_brief";
        char* arguments[] = {program, brief, nullptr};
        EXPECT_EQ(posix_spawn(&m_id, program, &files, nullptr, arguments, environment.data()), 0);
        posix_spawn_file_actions_destroy(&files);
        close(ends[1]);
        m_reports = ends[0];
    }

    ~Child() {
        kill();
        close(m_reports);
    }

    // Waits for its next report. False when it has ended without one.
    bool reports() const {
        char byte;
        return read(m_reports, &byte, 1) == 1;
    }

    void kill() {
        if (m_id <= 0) return;
        ::kill(m_id, SIGKILL);
        int status = 0;
        waitpid(std::exchange(m_id, 0), &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "it ended by itself: " << status;
    }

private:
    TempFolder m_temporary;
    pid_t m_id = 0;
    int m_reports = -1;
};

class KilledProcess : public Journey {
protected:
    // The first run is left to finish, to learn how long the work takes. A kill that comes too late does not count.
    void kills_during(const std::string& work, const std::function<void()>& prepare,
                      const std::function<void()>& check) {
        ASSERT_TRUE(enters_lobby("ann"));
        std::optional<Time::duration> longest;
        for (int kills = 0; kills < run.length(2, 30) && !HasFailure();) {
            SCOPED_TRACE("kill " + std::to_string(kills));
            lifecycle::stop();
            prepare();
            Child child(sandbox, work);
            ASSERT_TRUE(child.reports());
            if (const auto began = Time::now(); !longest) {
                ASSERT_TRUE(child.reports());
                longest = Time::now() - began;
                continue;
            }
            const auto delay = *longest * run.between(0, 1000) / 1000;
            std::this_thread::sleep_for(delay);
            child.kill();
            child.reports() ? void(longest = *longest * 9 / 10) : void(++kills);
            starts_as_ann();
            if (!HasFailure()) check();
        }
    }

    void starts_as_ann() {
        restart();
        ASSERT_TRUE(reaches_lobby());
        EXPECT_EQ(store().user_data.user_id, ann_id);
        sandbox::Database database(sandbox.writable() + "database.db");
        EXPECT_TRUE(database.query_one("select 1 from pragma_integrity_check where integrity_check = 'ok'"));
    }

    static std::string file_name(int index) { return format("part%d/%d.bin", index % 3, index); }
    static std::string content(int index, int version) {
        return std::string(std::size_t{8000} * (index + 1), static_cast<char>(version)) + std::to_string(version);
    }

    void publishes(int package, int version) {
        for (int i = 0; i < file_count; ++i) sandbox.packages().put(package, file_name(i), content(i, version));
        sandbox.packages().set_version(package, version);
    }

    // Every file is the whole of one of these versions.
    static void expect_files(int package, int oldest, int newest) {
        for (int i = 0; i < file_count; ++i) {
            const auto bytes = read_file(class_global_data::get_game_install_path(package) + file_name(i));
            EXPECT_TRUE(bytes == content(i, oldest) || bytes == content(i, newest))
                << file_name(i) << " has " << bytes.size() << " bytes";
        }
    }

    FaultRun run;
    int version = 1;
};

TEST_F(KilledProcess, DuringAnUpdateLeavesNoHalfFileInstalled) {
    const auto check = [&] {
        const int installed = store().get_local_game_version(game_id);
        ASSERT_TRUE(installed == version || installed == version - 1) << installed;
        expect_files(game_id, installed, version);
        updates_game(player);
        EXPECT_EQ(store().get_local_game_version(game_id), version);
        expect_files(game_id, version, version);
    };
    kills_during(
        "update", [&] { publishes(game_id, ++version); }, check);
}

// A logon writes the configuration archives, the account and the hall's own package.
TEST_F(KilledProcess, DuringALogonLeavesWhatTheNextOneCompletes) {
    const auto check = [&] {
        EXPECT_EQ(store().get_local_game_version(package::hall_resources), version);
        expect_files(package::hall_resources, version, version);
    };
    kills_during(
        "logon", [&] { publishes(package::hall_resources, ++version); }, check);
}

class HeldDataFolder : public Journey {
protected:
    void waits_for_the_answer(const std::string& text) {
        ASSERT_TRUE(player.waits_for(text));
        EXPECT_TRUE(player.sees("退出"));
    }

    // The box closes before the retry, which asks again at once when the folder is still held.
    void retries_in_vain(const std::string& text) {
        player.tap("重试");
        player.waits(1);
        waits_for_the_answer(text);
    }
};

TEST_F(HeldDataFolder, ASecondHallSaysSoAndStartsOnceTheFirstHasEnded) {
    ASSERT_TRUE(enters_lobby("ann"));
    lifecycle::stop();
    Child first(sandbox, "lobby");
    ASSERT_TRUE(first.reports());

    start();
    waits_for_the_answer("另一个大厅正在使用同一个数据文件夹，请先关闭它再重试");
    player.saves_screen("second_hall");
    retries_in_vain("另一个大厅正在使用同一个数据文件夹，请先关闭它再重试");
    first.kill();
    player.tap("重试");
    ASSERT_TRUE(reaches_lobby());
    EXPECT_EQ(store().user_data.user_id, ann_id);
}

TEST_F(HeldDataFolder, ADatabaseThatAnotherProgramHoldsIsToldUntilItIsFree) {
    ASSERT_TRUE(enters_lobby("ann"));
    lifecycle::stop();
    sandbox::Database other(sandbox.writable() + "database.db");
    other.execute("begin exclusive");

    start();
    waits_for_the_answer("本地数据库被其他程序占用，请稍后重试");
    retries_in_vain("本地数据库被其他程序占用，请稍后重试");
    other.execute("commit");
    player.tap("重试");
    ASSERT_TRUE(reaches_lobby());
    EXPECT_EQ(store().user_data.user_id, ann_id);
}

// The first hall's downloads run on while the second asks: the second must leave their temporary files alone.
TEST_F(HeldDataFolder, ASecondHallLeavesTheFirstOnesDownloadsAlone) {
    folder_lock first;
    ASSERT_TRUE(first.take(sandbox.writable() + "hall.lock"));
    const auto downloading = sandbox.data() + "temp/temp-10000.temp";
    write_file(downloading, "the first hall's download, half done");
    start();
    waits_for_the_answer("另一个大厅正在使用同一个数据文件夹，请先关闭它再重试");
    player.waits(1);
    EXPECT_EQ(read_file(downloading), "the first hall's download, half done");

    // Once the first has ended, what it left is this one's to clear.
    first.release();
    player.tap("重试");
    ASSERT_TRUE(enters_lobby("ann"));
    EXPECT_FALSE(class_tools::file_exist(downloading));
}

TEST_F(HeldDataFolder, QuittingEndsTheHall) {
    folder_lock first;
    ASSERT_TRUE(first.take(sandbox.writable() + "hall.lock"));
    start();
    waits_for_the_answer("另一个大厅正在使用同一个数据文件夹，请先关闭它再重试");
    player.tap("退出");
    EXPECT_TRUE(player.waits_until([] { return Director::instance().hasEnded(); }));
}

TEST_F(KilledProcess, DuringSettingsWritesLosesNoSetting) {
    int count = settings_per_run;
    const auto check = [&] {
        const int before = std::exchange(count, store().get_config_int("count"));
        EXPECT_TRUE(count >= before && count <= before + settings_per_run) << before << " became " << count;
    };
    kills_during(
        "settings", [] {}, check);
}

}  // namespace
}  // namespace test
