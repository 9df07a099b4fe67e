#include "engine/render/damage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string_view>

using namespace engine;

namespace {

// The longest common subsequence, the slow and plain way.
std::size_t longest_common(std::string_view a, std::string_view b) {
    std::vector<std::vector<std::size_t>> best(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            best[i][j] = a[i - 1] == b[j - 1] ? best[i - 1][j - 1] + 1 : std::max(best[i - 1][j], best[i][j - 1]);
        }
    }
    return best[a.size()][b.size()];
}

std::string kept(std::string_view items, const std::vector<bool>& unmatched) {
    std::string left;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!unmatched[i]) left += items[i];
    }
    return left;
}

// Whatever the edit, the matched items are the same in the same order, and as many as can be.
TEST(Damage, TheMatchedItemsAreALongestCommonSubsequence) {
    std::mt19937 random(7);
    for (int run = 0; run < 2000; ++run) {
        const auto text = [&] {
            std::string made(random() % 24, ' ');
            for (char& item : made) item = static_cast<char>('a' + random() % 4);
            return made;
        };
        const std::string before = text(), after = text();
        const auto result = unmatched<char>(before, after, 64);
        ASSERT_TRUE(result) << before << " / " << after;
        EXPECT_EQ(kept(before, result->before), kept(after, result->after)) << before << " / " << after;
        EXPECT_EQ(kept(before, result->before).size(), longest_common(before, after)) << before << " / " << after;
    }
}

TEST(Damage, TooManyEditsAreNoAnswer) {
    EXPECT_FALSE(unmatched<char>(std::string_view("aaaaaaaa"), std::string_view("bbbbbbbb"), 15));
    EXPECT_TRUE(unmatched<char>(std::string_view("aaaaaaaa"), std::string_view("bbbbbbbb"), 16));
}

TEST(Damage, AreasBecomeAFewWholePixelRectsInsideTheFrame) {
    const Size frame{100, 50};
    EXPECT_EQ(damaged_rects({{10.5f, 10.2f, 5, 5}}, frame), std::vector<Rect>{Rect(10, 10, 6, 6)});
    EXPECT_EQ(damaged_rects({{-5, -5, 10, 10}, {200, 0, 5, 5}}, frame), std::vector<Rect>{Rect(0, 0, 5, 5)});
    // Touching ones are one, apart ones stay apart.
    EXPECT_EQ(damaged_rects({{0, 0, 10, 10}, {10, 0, 10, 10}, {50, 40, 2, 2}}, frame),
              (std::vector<Rect>{Rect(0, 0, 20, 10), Rect(50, 40, 2, 2)}));
    // More of the frame than is worth drawing in parts is the whole frame.
    EXPECT_EQ(damaged_rects({{0, 0, 50, 50}}, frame, 0.4f), std::vector<Rect>{Rect(0, 0, 100, 50)});
    EXPECT_EQ(damaged_rects({{0, 0, 50, 50}}, frame, 0.8f), std::vector<Rect>{Rect(0, 0, 50, 50)});
    std::vector<Rect> scattered;
    scattered.reserve(200);

    for (int i = 0; i < 200; ++i) scattered.push_back({i % 20 * 5, i / 20 * 5, 1, 1});
    EXPECT_LE(damaged_rects(scattered, frame).size(), 12u);
}

// The pieces around a hole cover what it leaves of the rectangle, each pixel once.
TEST(Damage, WhatLiesOutsideAHoleIsCoveredOnce) {
    const Rect from{10, 10, 20, 10};
    for (const Rect hole : {Rect(15, 12, 5, 4), Rect(0, 0, 15, 40), Rect(25, 15, 40, 40), Rect(10, 10, 20, 10),
                            Rect(40, 40, 5, 5), Rect(12, 0, 3, 100)}) {
        const auto pieces = outside(from, hole);
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 50; ++x) {
                const Point centre{x + 0.5f, y + 0.5f};
                const auto covering = std::ranges::count_if(pieces, [&](Rect piece) { return piece.contains(centre); });
                EXPECT_EQ(covering, from.contains(centre) && !hole.contains(centre) ? 1 : 0)
                    << x << "," << y << " around " << hole.x << "," << hole.y;
            }
        }
    }
}

}  // namespace
