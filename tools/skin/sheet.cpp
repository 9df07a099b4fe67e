/*
 * Works in two passes: the first places the pictures in rows and finds the height of the sheet,
 * the second draws them with their names. The places are stored in the order of the samples, and
 * that shared index joins the passes.
 */
#include "sheet.h"

#include <algorithm>

namespace skin {

Image contact_sheet(const std::vector<Sample>& samples) {
    constexpr int sheet_width = 1600, gap = 12, caption_height = 16, letter_width = 6;
    constexpr double longest_side = 500;
    std::vector<Area> places;
    int x = gap, y = gap, bottom = gap;
    for (const auto& [name, image] : samples) {
        // Pictures shrink but never grow: 1000 x 400 becomes 500 x 200.
        const double scale = std::min(1.0, longest_side / std::max(image.width(), image.height()));
        const int width = std::max<int>(image.width() * scale, 1), height = image.height() * scale;
        const int column = std::max<int>(width, name.size() * letter_width) + gap;
        // A full row wraps to the lowest edge so far, which includes the captions and the gap.
        if (x + column > sheet_width) {
            x = gap;
            y = bottom;
        }
        places.push_back({x, y, width, height});
        x += column;
        bottom = std::max(bottom, y + height + caption_height + gap);
    }

    Image sheet(sheet_width, bottom);
    auto* cr = sheet.context();
    cairo_set_source_rgb(cr, 0.33, 0.39, 0.5);  // shows pale and dark pictures alike
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_font_size(cr, 11);
    for (size_t i = 0; i < samples.size(); ++i) {
        const auto& [name, image] = samples[i];
        const auto& place = places[i];
        cairo_move_to(cr, place.x, place.y + place.height + caption_height - 3);
        cairo_show_text(cr, name.c_str());
        cairo_save(cr);
        cairo_translate(cr, place.x, place.y);
        const double scale = 1.0 * place.width / image.width();
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, image.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    return sheet;
}

}  // namespace skin
