/*
 * Checks a link, then starts xdg-open with the link as its one argument and /dev/null as its
 * standard streams. The caller does not wait for the program: a detached thread collects its exit
 * status. True therefore means that xdg-open was started, not that a page was shown.
 */
#include "desktop/browser.h"

#include <fcntl.h>
#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string_view>
#include <thread>

namespace desktop {
namespace {

bool is_harmless(const std::string& url) {
    constexpr std::string_view schemes[] = {"http://", "https://", "mailto:"};
    const auto opens_url = [&](std::string_view scheme) {
        return !strncasecmp(url.c_str(), scheme.data(), scheme.size());
    };
    return std::ranges::any_of(schemes, opens_url) &&
           std::ranges::none_of(url, [](unsigned char byte) { return std::iscntrl(byte); });
}

}  // namespace

bool open_in_browser(const std::string& url) {
    if (!is_harmless(url)) return false;

    // The browser outlives the hall and gets none of its sockets; its complaints would put the link into our log.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        posix_spawn_file_actions_addopen(&files, stream, "/dev/null", O_RDWR, 0);
    }
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);

    std::string program = "xdg-open", argument = url;
    char* const arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const bool started = posix_spawnp(&child, program.c_str(), &files, nullptr, arguments, environ) == 0;
    posix_spawn_file_actions_destroy(&files);
    // Without the wait, each finished child would stay a zombie for as long as the hall runs.
    if (started) std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return started;
}

}  // namespace desktop
