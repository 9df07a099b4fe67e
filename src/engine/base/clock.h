// Time, date and chance. Everything that depends on them asks here, so that a test can step time instead of sleeping.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    virtual double steady() const = 0;
    virtual std::int64_t epoch() const = 0;
};

// Null restores the system's clock. The clock must outlive its use.
void set_clock(const Clock* clock);

// Seconds from an arbitrary start; never goes back.
double steady_seconds();
// Seconds since 1970: the date.
std::int64_t epoch_seconds();
std::int64_t epoch_milliseconds();

// 0 to bound - 1, or 0 when bound is not positive. For effects and picks, not for secrets. Main thread.
int random_below(int bound);
void seed_random(std::uint32_t seed);

}  // namespace engine
