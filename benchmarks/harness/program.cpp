/*
 * Starts a program as a child process and follows it through the lines that it prints. The
 * factories choose command and preloaded library, the constructor forks them off, and the readers
 * consume the output in order, so milestones must be asked for in the order in which they are
 * printed.
 */
#include "harness/program.h"

#include <unistd.h>

#include <cstdlib>

#include "bench.h"
#include "support/paths.h"

namespace bench {

namespace {

// A program that is stuck is ended after this long.
constexpr unsigned patience_seconds = 30;

// Returns only if execv fails; otherwise the new program replaces this one.
int execute(const std::vector<std::string>& command, const std::string& preload, bool patient) {
    if (!preload.empty()) setenv("LD_PRELOAD", preload.c_str(), 1);
    dup2(STDOUT_FILENO, STDERR_FILENO);
    // A pending alarm survives execv, so it still ends the program that takes over.
    if (!patient) alarm(patience_seconds);
    std::vector<const char*> arguments;
    arguments.reserve(command.size());

    for (const auto& word : command) arguments.push_back(word.c_str());
    arguments.push_back(nullptr);
    return execv(arguments[0], const_cast<char**>(arguments.data()));
}

}  // namespace

Program Program::hall(const Installation& installation) { return hall(installation, installation.data()); }

Program Program::hall(const Installation& installation, const std::string& data) {
    return {{test::build_path("hall"), "--resources", installation.resources(), "--data", data},
            test::build_path("libframe_probe.so")};
}

Program Program::bare_window(const std::string& way) {
    if (way.empty()) return {{test::build_path("bare_window")}, ""};
    // It waits between the slices that it is asked for, for as long as the figure takes.
    return {{test::build_path("bare_window"), way}, "", true};
}

// m_started is declared before m_child and therefore set first, so the start-up counts in every
// time.
Program::Program(const std::vector<std::string>& command, const std::string& preload, bool patient)
    : m_child([&] { return execute(command, preload, patient); }) {}

std::string Program::next_line() {
    auto line = m_child.read_line();
    require(line.has_value(), "the program ended");
    return *line;
}

double Program::seconds_to(const std::string& milestone) {
    std::string last_line;
    while (const auto line = m_child.read_line()) {
        require(!line->starts_with("error: "), *line);
        // The space keeps a milestone from matching a longer name. With a start at 12.0, "lobby
        // 12.5" gives 0.5.
        if (line->starts_with(milestone + ' ')) return std::stod(line->substr(milestone.size())) - m_started;
        last_line = *line;
    }
    throw std::runtime_error("the program ended before its " + milestone + ": " + last_line);
}

}  // namespace bench
