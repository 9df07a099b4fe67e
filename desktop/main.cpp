/*
 * Starts the desktop hall: reads the options, installs a host, plays until the window loop ends
 * and then stops the hall. The host is registered before play prepares anything, and main owns it
 * until after lifecycle::stop, which also runs when play has failed. Bad options exit with 2, and
 * a failed preparation or window with 1.
 */
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "app/lifecycle.h"
#include "desktop/options.h"
#include "desktop/sandbox_host.h"
#include "desktop/window_loop.h"
#include "engine/app/display.h"

namespace {

using namespace desktop;
using namespace hall;

constexpr int exit_failure = 1, exit_usage = 2;

int fail(int status, const std::string& problem) {
    std::fprintf(stderr, "hall: %s\n", problem.c_str());
    return status;
}

std::unique_ptr<DesktopHost> make_host(const Options& options) {
    if (options.sandbox.empty()) return std::make_unique<DesktopHost>(options.data);
    return std::make_unique<SandboxHost>(options.data, options.sandbox);
}

// SDL reads the driver hint when its video part starts, so play calls this before it opens the
// window.
void choose_window_habits() {
    // Looking for a Wayland that is not there prints complaints of its own.
    if (!SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
    // Without this, the click that brings the window to the front would be swallowed instead of
    // reaching the hall.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // SIGINT and SIGTERM end the hall as closing its window does.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
}

int play(const Options& options) {
    if (const auto problem = lifecycle::prepare(options.resources, options.data); !problem.empty()) {
        return fail(exit_failure, problem);
    }
    choose_window_habits();
    if (const auto problem = Display::instance().openWindow("棋牌大厅", options.width, options.height)) {
        return fail(exit_failure, "cannot open a window (" + *problem + "); with no display, start it under xvfb-run");
    }
    lifecycle::init_renderer(options.width, options.height);
    WindowLoop().run();
    return 0;
}

}  // namespace

int main(int count, char** arguments) {
    Options options;
    try {
        options = parse_options({arguments + 1, arguments + count});
    } catch (const std::invalid_argument& error) {
        return fail(exit_usage, error.what());
    }
    // fputs is negative on failure, so help that could not be written exits with 1.
    if (options.help) return std::fputs(usage, stdout) < 0;

    const auto host = make_host(options);
    set_host(host.get());
    const int status = play(options);
    lifecycle::stop();
    return status;
}
