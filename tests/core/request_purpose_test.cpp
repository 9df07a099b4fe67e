/*
 * Checks how numbered requests keep late answers from doing harm. A purpose used with take and
 * release lets one request out at a time and is freed only by the number that holds it; used with
 * send and apply, it lets many out and drops an answer older than one already applied. A retry
 * count is tested beside them.
 */
#include "core/tools/request_purpose.h"

#include <gtest/gtest.h>

#include <vector>

using hall::request_purpose;

namespace {

TEST(RequestPurpose, OneThatMovesMoneyIsOutAlone) {
    request_purpose buying;
    const auto first = buying.take();
    EXPECT_NE(first, 0u);
    EXPECT_EQ(buying.take(), 0u);
    buying.release(first + 1);  // not the holder's
    EXPECT_TRUE(buying.is_taken());
    buying.release(first);
    const auto second = buying.take();
    EXPECT_GT(second, first);
    buying.release(first);  // a late answer of the first frees nothing
    EXPECT_TRUE(buying.is_taken());
}

TEST(RequestPurpose, AReplyOvertakenByALaterOnesIsDropped) {
    // Which of three readings arrive, in which order, and which of them are applied.
    const struct {
        std::vector<int> arrivals;
        std::vector<int> applied;
    } cases[] = {
        {{0, 1, 2}, {0, 1, 2}},
        {{2, 1, 0}, {2}},
        {{1, 0, 2}, {1, 2}},
        {{0, 2, 1}, {0, 2}},
    };
    for (const auto& [arrivals, expected] : cases) {
        request_purpose reading;
        // A braced list is evaluated from left to right, so sent[0] is surely the oldest. In {1,
        // 0, 2} the reading 1 is applied, 0 is older and dropped, and 2 is newer and applied.
        const request_purpose::number sent[] = {reading.send(), reading.send(), reading.send()};
        std::vector<int> applied;
        for (const int arrival : arrivals) {
            if (reading.apply(sent[arrival])) applied.push_back(arrival);
        }
        EXPECT_EQ(applied, expected);
    }
}

TEST(RequestPurpose, AConfirmedMoveOvertakesTheReadingsUnderWay) {
    request_purpose reading;
    const auto before = reading.send();
    reading.apply_now();
    EXPECT_FALSE(reading.apply(before));
    EXPECT_TRUE(reading.apply(reading.send()));
}

TEST(RetryCount, EndsAfterItsAllowance) {
    hall::retry_count retries(2);
    EXPECT_TRUE(retries.spend());
    EXPECT_TRUE(retries.spend());
    EXPECT_FALSE(retries.spend());
    // A reset gives the allowance back after it has been used up.
    retries.reset();
    EXPECT_TRUE(retries.spend());
}

}  // namespace
