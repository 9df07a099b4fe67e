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

// A frame of the standing lobby: lights at the top and bottom, a line of text moving under the top, a pulse at the
// left edge. Overlapping rectangles cut apart must not make so many that they all become one box around the lot.
TEST(Damage, ManyOverlappingAreasStayAroundWhatTheyCover) {
    const std::vector<Rect> areas{
        {800, 0, 111, 101}, {822, 11, 67, 69},  {866, 11, 28, 28},  {113, 580, 152, 140}, {113, 580, 152, 140},
        {213, 613, 33, 32}, {137, 637, 23, 24}, {215, 112, 32, 28}, {248, 111, 19, 29},   {269, 129, 8, 12},
        {294, 112, 28, 28}, {320, 111, 29, 29}, {348, 111, 27, 29}, {374, 111, 28, 29},   {401, 111, 28, 29},
        {429, 111, 27, 29}, {456, 128, 11, 11}, {0, 308, 86, 104},  {0, 324, 71, 73},     {38, 320, 35, 35},
        {800, 0, 110, 100}, {822, 11, 66, 69},  {866, 11, 28, 28},  {113, 580, 152, 140}, {113, 580, 152, 140},
        {213, 613, 33, 32}, {137, 637, 23, 24}, {215, 112, 32, 28}, {248, 111, 16, 29},   {266, 129, 8, 12},
        {291, 112, 28, 28}, {317, 111, 29, 29}, {345, 111, 27, 29}, {371, 111, 28, 29},   {398, 111, 28, 29},
        {426, 111, 27, 29}, {453, 128, 11, 11}, {0, 308, 86, 104},  {0, 323, 71, 74},     {38, 320, 35, 35}};
    const auto rects = damaged_rects(areas, {1280, 720});
    EXPECT_LE(rects.size(), 12u);
    double covered = 0;
    for (const Rect& rect : rects) covered += rect.width * rect.height;
    // The lights' boxes, the text's strip and the pulse's box.
    EXPECT_LE(covered, 111 * 101 + 152 * 140 + 252 * 30 + 86 * 104) << rects.size() << " rects";
    for (const Rect& area : areas) {
        for (const Point corner : {area.origin(), Point{area.right() - 1, area.top() - 1}}) {
            const Point centre{corner.x + 0.5f, corner.y + 0.5f};
            EXPECT_TRUE(std::ranges::any_of(rects, [&](Rect rect) { return rect.contains(centre); }));
        }
    }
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
