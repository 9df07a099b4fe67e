/*
 * Measures the figures named on the command line, or all of them when none is named, and turns the
 * results into an exit status: 0 when they are within their limits, 1 when one is over or could
 * not be measured, 2 for an unknown name. Figures enter a shared map as their static objects are
 * constructed, before main(). run() walks that map in order of name and forks a child for each
 * wanted figure, whose printed line is passed on. The timing helpers feed reading(), which reduces
 * repeated measures to a median and a spread.
 */
#include "bench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/shared.h"
#include "engine/base/text.h"
#include "harness/child.h"

namespace bench {

namespace {

constexpr int exit_over = 1, exit_usage = 2;

// A static inside the function, because figures register from static constructors in other files,
// whose order is not fixed; a map at namespace scope might not exist yet.
std::map<std::string, const Figure*>& figures() {
    static std::map<std::string, const Figure*> registered;
    return registered;
}

// False when the figure is over its limit or could not be measured.
bool report(const Figure& figure) {
    bool ok = false;
    try {
        const Reading measured = figure.measure();
        ok = measured.value <= figure.limit;
        std::printf("%s %.2f %g %s ±%.2f\n", figure.name, measured.value, figure.limit, ok ? "ok" : "over",
                    measured.spread);
        // The child leaves by _exit(), which does not flush stdio, so the line would be lost in
        // the buffer.
        std::fflush(stdout);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s could not be measured: %s\n", figure.name, error.what());
    }
    engine::destroy_shared_objects();
    return ok;
}

// So that no figure meets the heap, the caches or the threads of another.
bool report_apart(const Figure& figure) {
    Child child([&] { return report(figure) ? 0 : exit_over; });
    while (const auto line = child.read_line()) std::puts(line->c_str());
    // Emptied before the next fork, or the next child would inherit these lines and print them
    // again.
    std::fflush(stdout);
    const int status = child.wait();
    // 0 and 1 come from report(); a child killed by a signal gives 128 plus its number, so a
    // segmentation fault shows as 139.
    if (status > exit_over) std::fprintf(stderr, "%s could not be measured: it crashed\n", figure.name);
    return status == 0;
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
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    bool ok = true;
    for (const auto& [name, figure] : figures()) {
        if (names.empty() || std::ranges::count(names, name) > 0) ok &= report_apart(*figure);
    }
    return ok ? 0 : exit_over;
}

}  // namespace

Figure::Figure(const char* name, double limit, Reading (*measure)()) : name(name), limit(limit), measure(measure) {
    figures()[name] = this;
}

double seconds(const Work& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double cpu_seconds(const Work& work) {
    timespec start{}, end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    work();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    return static_cast<double>(end.tv_sec - start.tv_sec) + static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e9;
}

double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values.at(values.size() / 2);
}

Reading reading(std::vector<double> values) {
    std::ranges::sort(values);
    const double last = static_cast<double>(values.size() - 1);
    // For 11 sorted values last is 10, so the quartiles are at floor(2.5) = 2 and ceil(7.5) = 8,
    // and the median at 11 / 2 = 5.
    const double lower = values.at(static_cast<std::size_t>(std::floor(last / 4)));
    const double upper = values.at(static_cast<std::size_t>(std::ceil(last * 3 / 4)));
    return {median(values), (upper - lower) / 2};
}

Reading ratio(const Work& ours, const Work& baseline, int pairs, const Work& prepare, Sides sides) {
    const auto time = [&](const Work& work) {
        if (prepare) prepare();
        return seconds(work);
    };
    return ratio_of([&] { return time(ours); }, [&] { return time(baseline); }, pairs, sides);
}

Reading ratio_of(const std::function<double()>& ours, const std::function<double()>& baseline, int pairs, Sides sides) {
    // The first runs only warm the caches.
    ours();
    baseline();

    std::vector<double> ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        const bool ours_first = pair % 2 == 0;
        double first = ours_first ? ours() : baseline();
        double second = ours_first ? baseline() : ours();
        // Puts our time back in first, so that odd pairs also give ours over the baseline: 12 ms
        // against 10 ms is 1.2.
        if (!ours_first) std::swap(first, second);
        detail("%8.2f ms %s against %8.2f ms %s", first * 1000, sides.ours, second * 1000, sides.baseline);
        ratios.push_back(first / second);
    }
    return reading(ratios);
}

void detail(const char* pattern, ...) {
    if (!std::getenv("HALL_BENCH_DETAILS")) return;
    va_list arguments;
    va_start(arguments, pattern);
    std::fprintf(stderr, "    %s\n", engine::format_list(pattern, arguments).c_str());
    va_end(arguments);
}

void require(bool condition, const std::string& what) {
    if (!condition) throw std::runtime_error(what);
}

}  // namespace bench

int main(int argc, char** argv) { return bench::run({argv + 1, argv + argc}); }
