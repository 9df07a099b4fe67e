// The seed, the length and the chance of a fault test. HALL_SEED=n chooses the seed, HALL_FULL=1 the full length.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>

namespace test {

// FaultRun run;
// for (int round = 0; round < run.length(200, 20000); ++round) player.tap_at({run.between(0, 1135), run.between(0,
// 639)});
//
// The seed is printed at once, because a crash prints nothing, and again with every failure while this lives.
class FaultRun {
public:
    FaultRun() { std::fprintf(stderr, "%s\n", description().c_str()); }

    std::uint64_t seed() const { return m_seed; }
    bool is_full() const { return m_full; }
    int length(int in_short, int in_full) const { return m_full ? in_full : in_short; }

    std::uint64_t bits() { return m_chance(); }
    std::size_t below(std::size_t count) { return count ? bits() % count : 0; }
    int between(int low, int high) { return low + static_cast<int>(below(high - low + 1)); }  // both included
    bool one_in(std::size_t count) { return below(count) == 0; }
    template <class List>
    const auto& pick(const List& list) {
        return *std::next(std::begin(list), below(std::size(list)));
    }

private:
    static std::uint64_t setting(const char* name, std::uint64_t usual) {
        const char* text = std::getenv(name);
        return text && *text ? std::strtoull(text, nullptr, 10) : usual;
    }

    // The test's name takes part, so that the rows of a table do not all draw the same numbers.
    std::mt19937_64 chance_of_this_test() const {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        const auto text = std::to_string(m_seed) + (test ? test->name() : "");
        std::seed_seq sequence(text.begin(), text.end());
        return std::mt19937_64(sequence);
    }

    std::string description() const { return "HALL_SEED=" + std::to_string(m_seed) + (m_full ? " HALL_FULL=1" : ""); }

    std::uint64_t m_seed = setting("HALL_SEED", 1);
    bool m_full = setting("HALL_FULL", 0) != 0;
    std::mt19937_64 m_chance = chance_of_this_test();
    testing::ScopedTrace m_trace{__FILE__, __LINE__, description()};
};

}  // namespace test
