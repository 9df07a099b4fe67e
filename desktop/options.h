// The command line of the desktop client.
#pragma once

#include <span>
#include <string>

namespace desktop {

struct Options {
    std::string resources;
    std::string data;
    int width = 1280, height = 720;
    std::string sandbox;  // the base address of its web services; empty without one
    bool help = false;
};

extern const char* const usage;

// Throws std::invalid_argument with a line for the user.
Options parse_options(std::span<const char* const> arguments);

}  // namespace desktop
