/*
 * Reads colour texts and makes them the source of a Cairo context. set_paint separates the
 * direction from the stops, resolves each colour with parse_color, and sets either a flat colour
 * or a pattern from create_gradient. parse_color peels operations off the end of the text by
 * recursion until a name or hex digits remain, and adjust applies them on the way back, so they
 * work from left to right.
 */
#include "color.h"

#include <algorithm>
#include <cmath>

namespace skin {
namespace {

Color parse_hex(std::string digits) {
    if ((digits.size() != 6 && digits.size() != 8) ||
        digits.find_first_not_of("0123456789abcdefABCDEF") != digits.npos) {
        throw Error("\"" + digits + "\" is not a colour");
    }
    // Makes six digits opaque. After eight digits the addition is not read.
    digits += "ff";
    const auto channel = [&](int at) { return std::stoi(digits.substr(at, 2), nullptr, 16) / 255.0; };
    return {channel(0), channel(2), channel(4), channel(6)};
}

// Strong channels move first, so that tints stay vivid and shades grow richer instead of greyer.
void adjust(Color& color, char operation, double amount) {
    if (operation == '/') {
        color.alpha *= amount;
        return;
    }
    // The lower limit keeps the division below defined for black.
    const double strongest = std::max({color.red, color.green, color.blue, 0.01});
    for (double* channel : {&color.red, &color.green, &color.blue}) {
        // With 30 percent and channels 1 and 0.5, the weights are 1 and 0.5 and keep is 0.7.
        // Darkening gives 0.7^0.9 = 0.73 and 0.5 * 0.7^1.3 = 0.31, and lightening lifts 0.5 to
        // 0.66. At 100 percent or more keep is 0, which gives black or white.
        const double weight = *channel / strongest, keep = std::max(0.0, 1 - amount);
        *channel = operation == '+' ? 1 - (1 - *channel) * std::pow(keep, 0.6 + weight)
                                    : *channel * std::pow(keep, 1.7 - 0.8 * weight);
    }
}

cairo_pattern_t* create_gradient(const std::string& direction, const Box& box) {
    const double x = box.width / 2, y = box.height / 2;
    if (direction.empty()) return cairo_pattern_create_linear(0, -y, 0, y);
    if (direction == "across:") return cairo_pattern_create_linear(-x, 0, x, 0);
    if (direction == "diagonal:") return cairo_pattern_create_linear(-x, -y, x, y);
    if (direction != "radial:") throw Error("unknown gradient " + direction);
    auto* pattern = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_matrix_t to_unit;
    // A pattern's matrix leads from the drawing to the pattern, so dividing by half the sides
    // stretches the unit circle into an ellipse that touches the box.
    cairo_matrix_init_scale(&to_unit, 1 / x, 1 / y);
    cairo_pattern_set_matrix(pattern, &to_unit);
    return pattern;
}

}  // namespace

Color parse_color(const Table& table, const std::string& text) {
    // In "red+30/50" the last operator is the slash, so "red+30" is resolved first and its opacity
    // is halved afterwards.
    if (const auto last = text.find_last_of("+-/"); last != std::string::npos) {
        auto color = parse_color(table, text.substr(0, last));
        adjust(color, text[last], Box{}.number(text.substr(last + 1)) / 100);
        return color;
    }
    const auto named = table.colors.find(text);
    // What the table holds for a name must be hex digits, as it gets no further lookup and no
    // operations.
    return parse_hex(named == table.colors.end() ? text : named->second);
}

void set_paint(cairo_t* cr, const Table& table, const std::string& text, const Box& box) {
    // Without a colon, npos + 1 wraps to 0 and the direction is empty.
    const auto direction = text.substr(0, text.find(':') + 1);
    const auto stops = split(text.substr(direction.size()), ',');
    if (stops.size() == 1) {
        const auto color = parse_color(table, stops[0]);
        cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
        return;
    }
    auto* pattern = create_gradient(direction, box);
    cairo_set_source(cr, pattern);
    // The context holds its own reference, so the pattern lives on and can still take stops.
    cairo_pattern_destroy(pattern);
    for (size_t i = 0; i < stops.size(); ++i) {
        const auto parts = split(stops[i], '@');
        const auto color = parse_color(table, parts[0]);
        // Stops without a place are spread evenly: three lie at 0, 0.5 and 1. A single stop has
        // returned above, which keeps the divisor from being 0.
        const double place = parts.size() > 1 ? box.number(parts[1]) : i / (stops.size() - 1.0);
        cairo_pattern_add_color_stop_rgba(pattern, place, color.red, color.green, color.blue, color.alpha);
    }
}

}  // namespace skin
