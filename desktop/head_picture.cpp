/*
 * Scales a picture to a given size without distorting it and crops the overhang evenly from both
 * ends. One step, the smaller of the two side ratios, serves columns and rows alike, and each new
 * pixel averages the source block behind it.
 */
#include "desktop/head_picture.h"

#include <algorithm>

namespace desktop {
namespace {

struct Span {
    int from, to;
};

// The source pixels, at least one, behind one of `count` pixels along a side.
Span covered(int index, int count, int source_count, double step) {
    // From 400 x 200 to 100 x 100 the step is 2: column 0 starts at (400 - 200) / 2 = 100 and
    // covers 100 to 102, the end excluded. When enlarging, the step is below 1, and the clamp
    // keeps one pixel.
    const double start = (source_count - count * step) / 2 + index * step;
    const int from = std::clamp(static_cast<int>(start), 0, source_count - 1);
    return {from, std::clamp(static_cast<int>(start + step), from + 1, source_count)};
}

std::uint32_t average(const engine::Image& source, Span columns, Span rows) {
    const int count = (columns.to - columns.from) * (rows.to - rows.from);
    std::uint32_t pixel = 0;
    for (const int shift : {0, 8, 16, 24}) {
        std::uint64_t sum = 0;
        for (int y = rows.from; y < rows.to; ++y) {
            for (int x = columns.from; x < columns.to; ++x) sum += source.at(x, y) >> shift & 0xFF;
        }
        pixel |= static_cast<std::uint32_t>(sum / count) << shift;
    }
    return pixel;
}

}  // namespace

engine::Image fit_picture(const engine::Image& source, int width, int height) {
    // Both target sides must be above zero, as create_custom_image ensures.
    const double step = std::min(1.0 * source.width / width, 1.0 * source.height / height);
    engine::Image fitted{width, height};
    for (int y = 0; y < height; ++y) {
        const auto rows = covered(y, height, source.height, step);
        for (int x = 0; x < width; ++x) {
            fitted.pixels.push_back(average(source, covered(x, width, source.width, step), rows));
        }
    }
    return fitted;
}

}  // namespace desktop
