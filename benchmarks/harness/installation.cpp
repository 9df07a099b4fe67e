#include "harness/installation.h"

#include <csignal>

#include "app/lifecycle.h"
#include "bench.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "desktop/desktop_host.h"
#include "support/sandbox_fixture.h"

namespace bench {

using namespace hall;

namespace {

void save_account(const test::TestSandbox& sandbox) {
    desktop::DesktopHost host(sandbox.data());
    set_host(&host);
    require(lifecycle::prepare(sandbox.resources(), sandbox.data()).empty(), "the client's folders cannot be used");
    get_share_global_data()->init_sql();
    class_tools::set_persistence_account("ann", test::sample_password);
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
    save_account(sandbox);
    std::printf("%s\n%s\n", sandbox.resources().c_str(), sandbox.data().c_str());
    std::fflush(stdout);
    int received = 0;
    return sigwait(&ending, &received);
}

}  // namespace

Installation::Installation()
    : m_sandbox(serve), m_resources(m_sandbox.read_line().value_or("")), m_data(m_sandbox.read_line().value_or("")) {
    require(!m_data.empty(), "the sandbox did not start");
}

}  // namespace bench
