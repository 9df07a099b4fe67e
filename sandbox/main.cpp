// hall_sandbox [--free-ports] [--package FOLDER]... [--data] DIR: runs the sandbox until it is told to end.
//
// DIR keeps the ledger. DIR/resources is written for `hall --resources`; then "ready <web address>" is printed. Each
// FOLDER is a game's package with its "sandbox.json", served beside the sample packages.

#include <csignal>
#include <cstdio>
#include <filesystem>

#include "sandbox/client_resources.h"
#include "sandbox/sandbox.h"

namespace {

using namespace sandbox;
namespace fs = std::filesystem;

std::unique_ptr<Sandbox> start(Options options) {
    try {
        return std::make_unique<Sandbox>(options);
    } catch (const PortInUse&) {
        std::fputs("hall_sandbox: the usual ports are in use; taking free ones\n", stderr);
        options.free_ports = true;
        return std::make_unique<Sandbox>(options);
    }
}

void prepare_client(const Sandbox& running) {
    const auto folder = running.options().data_folder + "resources/";
    write_client_resources(running, folder);
    // For an author at work: a script's error shows on screen too, as no operator's hall does.
    set_client_config(folder, "show_script_faults", "1");
    // On the usual port the client finds the login server by itself, and can still be sent elsewhere.
    if (!running.options().free_ports) return;
    set_client_config(folder, "address", "127.0.0.1");
    set_client_config(folder, "port", std::to_string(running.port(Service::login)));
}

void run(const Options& options) {
    // Blocked before any thread starts, so that only sigwait() sees them.
    sigset_t endings;
    sigemptyset(&endings);
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&endings, number);
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    const auto running = start(options);
    prepare_client(*running);
    std::printf("ready %s\n", running->web_url().c_str());
    std::fflush(stdout);

    int received = 0;
    sigwait(&endings, &received);
}

}  // namespace

int main(int count, char** arguments) try {
    Options options{.build_folder = fs::read_symlink("/proc/self/exe").parent_path() / "",
                    .free_ports = false,
                    .heartbeat_seconds = 10,
                    .print_phone_codes = true};
    bool understood = true;
    const std::vector<std::string> given(arguments + 1, arguments + count);
    for (auto next = given.begin(); next != given.end(); ++next) {
        const auto& argument = *next;
        if (argument == "--free-ports") {
            options.free_ports = true;
        } else if (argument == "--package" && next + 1 != given.end()) {
            options.package_folders.push_back(*++next);
        } else if (!argument.starts_with('-')) {
            options.data_folder = fs::absolute(argument) / "";
        } else if (argument != "--data") {
            understood = false;
        }
    }
    if (!understood || options.data_folder.empty()) {
        std::fputs("usage: hall_sandbox [--free-ports] [--package FOLDER]... [--data] DIR\n", stderr);
        return 2;
    }
    run(options);
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "hall_sandbox: %s\n", error.what());
    return 1;
}
