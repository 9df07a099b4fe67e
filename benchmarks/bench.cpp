#include "bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/shared.h"

namespace bench {

namespace {

constexpr int exit_over = 1, exit_usage = 2;

std::map<std::string, const Figure*>& figures() {
    static std::map<std::string, const Figure*> registered;
    return registered;
}

// False when the figure is over its limit or could not be measured.
bool report(const Figure& figure) {
    bool ok = false;
    try {
        const double value = figure.measure();
        ok = value <= figure.limit;
        std::printf("%s %.2f %g %s\n", figure.name, value, figure.limit, ok ? "ok" : "over");
        std::fflush(stdout);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s could not be measured: %s\n", figure.name, error.what());
    }
    engine::destroy_shared_objects();
    return ok;
}

int refuse(const std::string& name) {
    std::fprintf(stderr, "There is no figure \"%s\". The figures are:", name.c_str());
    for (const auto& [known, figure] : figures()) std::fprintf(stderr, " %s", known.c_str());
    std::fputc('\n', stderr);
    return exit_usage;
}

int run(const std::vector<std::string>& names) {
    for (const auto& name : names) {
        if (!figures().contains(name)) return refuse(name);
    }
    bool ok = true;
    for (const auto& [name, figure] : figures()) {
        if (names.empty() || std::ranges::count(names, name) > 0) ok &= report(*figure);
    }
    return ok ? 0 : exit_over;
}

}  // namespace

Figure::Figure(const char* name, double limit, double (*measure)()) : name(name), limit(limit), measure(measure) {
    figures()[name] = this;
}

double seconds(const Work& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double ratio(const Work& ours, const Work& baseline, int pairs, const Work& prepare) {
    const auto time = [&](const Work& work) {
        if (prepare) prepare();
        return seconds(work);
    };
    // The first runs only warm the caches.
    time(ours);
    time(baseline);

    std::vector<double> ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        const bool ours_first = pair % 2 == 0;
        const double first = time(ours_first ? ours : baseline);
        const double second = time(ours_first ? baseline : ours);
        ratios.push_back(ours_first ? first / second : second / first);
    }
    std::ranges::sort(ratios);
    return ratios[ratios.size() / 2];
}

void require(bool condition, const char* what) {
    if (!condition) throw std::runtime_error(what);
}

}  // namespace bench

int main(int argc, char** argv) { return bench::run({argv + 1, argv + argc}); }
