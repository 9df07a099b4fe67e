// What a figure needs. Each file of this folder registers one:
//
//     const bench::Figure figure{"sprites", 1.15, [] { return bench::ratio(through_the_tree, bare_loop); }};
#pragma once

#include <functional>

namespace bench {

// `measure` answers the value, which is over when it exceeds `limit`. The shared objects are destroyed after it.
struct Figure {
    Figure(const char* name, double limit, double (*measure)());

    const char* name;
    double limit;
    double (*measure)();
};

using Work = std::function<void()>;

// How long one run of `work` takes.
double seconds(const Work& work);

// The time of `ours` over the time of `baseline`. They run in pairs, so that both meet the same load, and the middle
// pair counts. `prepare` runs, untimed, before every run of either.
double ratio(const Work& ours, const Work& baseline, int pairs = 11, const Work& prepare = {});

// Fails the figure when the work was not really done.
void require(bool condition, const char* what);

}  // namespace bench
