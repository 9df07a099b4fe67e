#include "shop/bank/gold_split.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <tuple>

namespace hall {
namespace {

TEST(GoldSplit, StepsRoundTheCarriedGoldAndKeepTheTotal) {
    using Step = std::function<void(gold_split&)>;
    const Step save = &gold_split::save_step, take = &gold_split::take_step;
    const Step quick = [](gold_split& split) { split.take_to_multiple_of(100'000); };
    const auto slide = [](int percent) -> Step { return [=](gold_split& split) { split.set_bank_percent(percent); }; };
    constexpr std::int64_t huge = 4'000'000'000'000'000'000;
    const struct {
        gold_split start;
        Step step;
        std::int64_t carried;
    } cases[] = {
        {{25'000, 0, 0}, save, 20'000},
        {{20'000, 0, -1}, save, 10'000},
        {{0, 500, 0}, save, 0},
        {{2'500, 0, 1'000}, save, 2'000},
        {{20'000, 50'000, 0}, take, 30'000},
        {{20'000, 3'000, 0}, take, 23'000},
        {{120'000, 5'000'000, 0}, quick, 200'000},
        {{200'000, 5'000'000, 0}, quick, 300'000},
        {{1'000'001, 0, 0}, slide(50), 500'001},
        {{1'005'000, 0, 10'000}, slide(33), 670'000},
        {{5'000, 1'000'000, 10'000}, slide(0), 1'005'000},
        {{huge, 0, 0}, slide(75), huge / 4},
    };
    for (const auto& [start, step, carried] : cases) {
        auto split = start;
        step(split);
        EXPECT_EQ(split.carried(), carried);
        EXPECT_EQ(split.bank(), start.total() - carried);
        EXPECT_EQ(split.withdrawal(), carried - start.carried());
    }
    EXPECT_EQ(gold_split(250'000, 1'000'000, 0).bank_percent(), 80);
}

TEST(GoldSplit, NonsenseBalancesCannotMakeAStepOverflow) {
    constexpr auto most = std::numeric_limits<std::int64_t>::max(), least = std::numeric_limits<std::int64_t>::min();
    gold_split split(most - 5, most - 7, 0);
    EXPECT_EQ(split.total(), most);
    for (int percent : {40, 0, 100}) {
        split.set_bank_percent(percent);
        split.take_step();
        split.save_step();
        EXPECT_EQ(split.carried() + split.bank(), most);
    }

    gold_split negative(least, -1, 0);
    EXPECT_EQ(std::tuple(negative.carried(), negative.bank()), std::tuple(0, 0));
    gold_split confirmed(210'000, 0, 0);
    confirmed.confirm(least);
    EXPECT_EQ(confirmed.withdrawal(), 210'000);
}

}  // namespace
}  // namespace hall
