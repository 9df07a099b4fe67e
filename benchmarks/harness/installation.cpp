/*
 * Keeps a sandbox of servers alive in a child process and tells the parent where to find it.
 * serve() sets it up, prints five lines and sleeps until SIGTERM, which Child's destructor sends;
 * the constructor reads those lines. make_fresh_data() later hands out copies of a database set
 * aside during the setup.
 */
#include "harness/installation.h"

#include <csignal>
#include <filesystem>

#include "app/lifecycle.h"
#include "bench.h"
#include "core/store/global_data.h"
#include "core/store/ids.h"
#include "core/tools/tools.h"
#include "desktop/desktop_host.h"
#include "support/sandbox_fixture.h"

namespace bench {

using namespace hall;

namespace {

constexpr auto database_name = "database.db";

void save_account(const test::TestSandbox& sandbox) {
    desktop::DesktopHost host(sandbox.data());
    set_host(&host);
    require(lifecycle::prepare(sandbox.resources(), sandbox.data()).empty(), "the client's folders cannot be used");
    get_share_global_data()->init_sql();
    class_tools::set_persistence_account(Installation::account, Installation::password);
    lifecycle::stop();
    set_host(nullptr);
}

int serve() {
    // Blocked before any thread starts, so that only sigwait() sees it.
    sigset_t ending;
    sigemptyset(&ending);
    sigaddset(&ending, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &ending, nullptr);

    const test::TestSandbox sandbox;
    const auto fresh = sandbox.resources() + "/../" + database_name;
    // Copied before save_account() runs, so the copy cannot hold the account.
    std::filesystem::copy_file(sandbox.writable() + database_name, fresh);
    save_account(sandbox);
    // The order is a contract with Installation's constructor, which takes one line per member;
    // members are initialised in the order of their declaration, not of the initialiser list.
    std::printf("%s\n%s\n%s\n%d\n%s\n", sandbox.resources().c_str(), sandbox.data().c_str(), fresh.c_str(),
                sandbox.port(sandbox::Service::login), sandbox.url(url_id::game_download).c_str());
    std::fflush(stdout);
    int received = 0;
    return sigwait(&ending, &received);
}

}  // namespace

const char* const Installation::account = "ann";
const char* const Installation::password = test::sample_password;

Installation::Installation()
    : m_sandbox(serve),
      m_resources(m_sandbox.read_line().value_or("")),
      m_data(m_sandbox.read_line().value_or("")),
      m_fresh_database(m_sandbox.read_line().value_or("")),
      m_login_port(std::stoi(m_sandbox.read_line().value_or("0"))),
      m_download_url(m_sandbox.read_line().value_or("")) {
    // If the child ends early, read_line() gives nothing, the port falls back to 0 and this
    // throws.
    require(m_login_port != 0, "the sandbox did not start");
}

void Installation::make_fresh_data(const std::string& folder) const {
    std::filesystem::create_directories(folder + "/files");
    std::filesystem::copy_file(m_fresh_database, folder + "/files/" + database_name);
}

}  // namespace bench
