/*
 * Turns the argument list into Options in one pass, then fills the folders that were not given.
 * Each option takes its value from the argument after it, through one shared iterator. Defaults
 * come last, so that a user without a home folder can still start the hall with --data. Every
 * problem found with an argument is thrown as std::invalid_argument, whose text main prints.
 */
#include "desktop/options.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace desktop {
namespace {

namespace fs = std::filesystem;

constexpr int smallest_side = 160, largest_side = 8192;

std::string default_data_folder() {
    // An empty or relative XDG_DATA_HOME is passed over, and HOME is tried next.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') return fs::path(data) / "hall";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/hall";
    throw std::invalid_argument("there is no home folder: give --data DIR");
}

void read_size(const std::string& text, Options& options) {
    char rest = 0;
    const auto fits = [](int side) { return side >= smallest_side && side <= largest_side; };
    // The trailing %c catches leftovers: "1280x720" fills two values and passes, "1280x720p" fills
    // three and fails. Five digits at most keep the numbers within an int.
    if (std::sscanf(text.c_str(), "%5dx%5d%c", &options.width, &options.height, &rest) != 2 || !fits(options.width) ||
        !fits(options.height)) {
        throw std::invalid_argument("--size takes WxH, such as 1280x720, with sides of " +
                                    std::to_string(smallest_side) + " to " + std::to_string(largest_side));
    }
}

std::string web_address(std::string text) {
    if (text.ends_with('/')) text.pop_back();
    return text.find("://") == text.npos ? "http://" + text : text;
}

}  // namespace

const char* const usage = R"(Usage: hall [--resources DIR] [--data DIR] [--size WxH] [--sandbox HOST:PORT]

  --resources DIR      pictures, sounds, config.xml and operator.json (default: "resources" beside this program)
  --data DIR           the database, downloads and key file (default: $XDG_DATA_HOME/hall)
  --size WxH           the window's first size (default: 1280x720)
  --sandbox HOST:PORT  the sandbox's web port, which stands in for WeChat, channel login, SMS and payments
  --help               this text

The mouse is the finger and Escape is the back key.
)";

Options parse_options(std::span<const char* const> arguments) {
    Options options;
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string name = *next++;
        const auto value = [&]() -> std::string {
            // An empty argument counts as a missing value.
            if (next == arguments.end() || !**next) throw std::invalid_argument(name + " needs a value");
            return *next++;
        };
        if (name == "--help" || name == "-h") {
            // Returns before the defaults, so help needs no home folder.
            return {.help = true};
        } else if (name == "--resources") {
            options.resources = fs::absolute(value());
        } else if (name == "--data") {
            options.data = fs::absolute(value());
        } else if (name == "--size") {
            read_size(value(), options);
        } else if (name == "--sandbox") {
            options.sandbox = web_address(value());
        } else {
            throw std::invalid_argument("unknown option " + name + "; see --help");
        }
    }
    // The link leads to the running program, so the folder is found from any working directory.
    if (options.resources.empty()) options.resources = fs::read_symlink("/proc/self/exe").parent_path() / "resources";
    if (options.data.empty()) options.data = default_data_folder();
    return options;
}

}  // namespace desktop
