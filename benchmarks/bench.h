// What a figure needs. Each file of this folder registers one:
//
//     const bench::Figure figure{"sprites", 1.15, [] { return bench::ratio(through_the_tree, bare_loop); }};
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

// `measure` answers the value, which is over when it exceeds `limit`. Each figure has a process of its own.
struct Figure {
    Figure(const char* name, double limit, double (*measure)());

    const char* name;
    double limit;
    double (*measure)();
};

constexpr double frame_seconds = 1.0 / 60;

using Work = std::function<void()>;

// How long one run of `work` takes.
double seconds(const Work& work);
// The same in the processor time of this thread, which leaves out waiting and whatever else the machine does.
double cpu_seconds(const Work& work);

double median(std::vector<double> values);

// What the two sides of a ratio are, for the details.
struct Sides {
    const char* ours = "ours";
    const char* baseline = "the baseline";
};

// The time of `ours` over the time of `baseline`. They run in pairs, so that both meet the same load, and the middle
// pair counts. `prepare` runs, untimed, before every run of either.
double ratio(const Work& ours, const Work& baseline, int pairs = 11, const Work& prepare = {}, Sides sides = {});

// The same for two sides that take their own measure, in seconds.
double ratio_of(const std::function<double()>& ours, const std::function<double()>& baseline, int pairs = 11,
                Sides sides = {});

// Says on standard error what a figure is made of, when HALL_BENCH_DETAILS is set.
[[gnu::format(printf, 1, 2)]] void detail(const char* pattern, ...);

// Fails the figure when the work was not really done.
void require(bool condition, const std::string& what);

}  // namespace bench
