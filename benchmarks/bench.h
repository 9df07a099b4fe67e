// What a figure needs. Each file of this folder registers one:
//
//     const bench::Figure figure{"sprites", 1.15, [] { return bench::ratio(through_the_tree, bare_loop); }};
//
// Each prints a line "name value limit ok|over ±spread". A figure is measured again and again, the two sides of a
// ratio in pairs that alternate which goes first, and the middle one counts; the spread is half the distance between
// the quarter and three quarters of the measures, so a figure within its spread of the limit may go either way. A
// figure that is counted once, as memory is, has a spread of 0.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

// The middle of a figure's measures, and how far they spread about it.
struct Reading {
    Reading(double value, double spread = 0) : value(value), spread(spread) {}
    friend Reading operator*(Reading reading, double factor) {
        return {reading.value * factor, reading.spread * factor};
    }
    friend Reading operator/(Reading reading, double divisor) { return reading * (1 / divisor); }

    double value, spread;
};

// `measure` answers the value, which is over when it exceeds `limit`. Each figure has a process of its own.
struct Figure {
    Figure(const char* name, double limit, Reading (*measure)());

    const char* name;
    double limit;
    Reading (*measure)();
};

constexpr double frame_seconds = 1.0 / 60;

using Work = std::function<void()>;

// How long one run of `work` takes.
double seconds(const Work& work);
// The same in the processor time of this thread, which leaves out waiting and whatever else the machine does.
double cpu_seconds(const Work& work);

double median(std::vector<double> values);
// The median, with half the distance between the lower and the upper quartile.
Reading reading(std::vector<double> values);

// What the two sides of a ratio are, for the details.
struct Sides {
    const char* ours = "ours";
    const char* baseline = "the baseline";
};

// The time of `ours` over the time of `baseline`. They run in pairs, so that both meet the same load, and the middle
// pair counts. `prepare` runs, untimed, before every run of either.
Reading ratio(const Work& ours, const Work& baseline, int pairs = 11, const Work& prepare = {}, Sides sides = {});

// The same for two sides that take their own measure, in seconds.
Reading ratio_of(const std::function<double()>& ours, const std::function<double()>& baseline, int pairs = 11,
                 Sides sides = {});

// Says on standard error what a figure is made of, when HALL_BENCH_DETAILS is set.
[[gnu::format(printf, 1, 2)]] void detail(const char* pattern, ...);

// Fails the figure when the work was not really done.
void require(bool condition, const std::string& what);

}  // namespace bench
