// What changed between two frames' lists of pictures, and where on the frame that is.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

// The items of two lists that the shortest edit from one to the other leaves unmatched. The matched ones keep their
// order, so a pixel that only matched items cover looks the same in both. Nothing when more edits than `most` are
// needed, as when a whole new screen is shown.
struct Unmatched {
    std::vector<bool> before, after;
};

template <class Item>
std::optional<Unmatched> unmatched(std::span<const Item> before, std::span<const Item> after, int most);

// Whole pixels that cover the areas, in a few rectangles inside the frame; the whole frame when they cover more than
// `most_share` of it.
std::vector<Rect> damaged_rects(const std::vector<Rect>& areas, Size frame, float most_share = 1);

// The box of whole pixels around `area`, grown by `margin` on every side.
Rect whole_pixels_around(Rect area, float margin);

// What of `from` lies outside `hole`: at most four rectangles, bands above and below it and pieces beside it.
std::vector<Rect> outside(Rect from, Rect hole);

template <class Item>
std::optional<Unmatched> unmatched(std::span<const Item> before, std::span<const Item> after, int most) {
    Unmatched result{std::vector<bool>(before.size(), true), std::vector<bool>(after.size(), true)};
    // Most frames differ from the last in a few places: the common ends cost no search.
    std::size_t start = 0, end_before = before.size(), end_after = after.size();
    while (start < end_before && start < end_after && before[start] == after[start]) {
        result.before[start] = result.after[start] = false;
        ++start;
    }
    while (end_before > start && end_after > start && before[end_before - 1] == after[end_after - 1]) {
        result.before[--end_before] = result.after[--end_after] = false;
    }
    const auto a = before.subspan(start, end_before - start), b = after.subspan(start, end_after - start);
    const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());

    // Myers' search: furthest[k] is how far along `a` the best path on diagonal k = x - y has come.
    const int limit = std::min(most, n + m);
    std::vector<int> furthest(2 * static_cast<std::size_t>(limit) + 3, 0);
    const auto at = [&](int k) -> int& { return furthest[static_cast<std::size_t>(k + limit + 1)]; };
    std::vector<std::vector<int>> rounds;  // furthest on diagonals -d..d before round d
    const auto goes_down = [](const std::vector<int>& past, int k, int d) {
        const auto of = [&](int diagonal) { return past[static_cast<std::size_t>(diagonal + d)]; };
        return k == -d || (k != d && of(k - 1) < of(k + 1));
    };
    for (int d = 0; d <= limit; ++d) {
        std::vector<int>& past = rounds.emplace_back(2 * static_cast<std::size_t>(d) + 1);
        for (int k = -d; k <= d; ++k) past[static_cast<std::size_t>(k + d)] = k == -d || k == d ? 0 : at(k);
        for (int k = -d; k <= d; k += 2) {
            int x = k == -d || (k != d && at(k - 1) < at(k + 1)) ? at(k + 1) : at(k - 1) + 1;
            int y = x - k;
            while (x < n && y < m && a[static_cast<std::size_t>(x)] == b[static_cast<std::size_t>(y)]) ++x, ++y;
            at(k) = x;
            if (x < n || y < m) continue;
            // Back from the end: each round ends in a run of equal items, after the edit that began it.
            for (int round = d; round >= 0; --round) {
                int edit_x = 0, edit_y = 0, run_x = 0;
                if (round > 0) {
                    const auto& was = rounds[static_cast<std::size_t>(round)];
                    const int diagonal = x - y;
                    const int from = goes_down(was, diagonal, round) ? diagonal + 1 : diagonal - 1;
                    edit_x = was[static_cast<std::size_t>(from + round)];
                    edit_y = edit_x - from;
                    run_x = edit_x + (from == diagonal - 1 ? 1 : 0);
                }
                for (; x > run_x; --x, --y) {
                    result.before[start + static_cast<std::size_t>(x - 1)] = false;
                    result.after[start + static_cast<std::size_t>(y - 1)] = false;
                }
                x = edit_x;
                y = edit_y;
            }
            return result;
        }
    }
    return std::nullopt;
}

}  // namespace engine
