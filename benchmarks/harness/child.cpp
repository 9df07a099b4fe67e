/*
 * Forks a function into a process whose standard output comes back through a pipe; read_line()
 * takes it a line at a time, and wait() collects the exit status.
 */
#include "harness/child.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <utility>

#include "bench.h"

namespace bench {

Child::Child(const std::function<int()>& main) {
    int ends[2];
    require(pipe2(ends, O_CLOEXEC) == 0 && (m_id = fork()) >= 0, "a process cannot be started");
    if (m_id == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(ends[1], STDOUT_FILENO);
        // An exception must not unwind into the parent's frames.
        _exit([&]() noexcept { return main(); }());
    }
    // While the parent held this end open, read_line() would never see the end of the output.
    close(ends[1]);
    m_output = fdopen(ends[0], "r");
}

Child::~Child() {
    if (m_id != 0) {
        kill(m_id, SIGTERM);
        wait();
    }
    std::fclose(m_output);
}

std::optional<std::string> Child::read_line() {
    std::string line;
    for (int byte; (byte = std::fgetc(m_output)) != '\n'; line += static_cast<char>(byte)) {
        if (byte == EOF) return {};
    }
    return line;
}

int Child::wait() {
    int status = 0;
    // m_id becomes 0, so the destructor neither signals nor waits for a process already collected.
    waitpid(std::exchange(m_id, 0), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace bench
