/*
 * Draws one layer around the origin. draw_shape sends an emoji to its own routine; otherwise
 * trace_text or trace_figure leaves a path, which is then stroked and filled. Tracing takes the
 * options of the geometry and draw_shape takes the paint options afterwards. Tracers that
 * transform the context restore it before painting, so a line keeps an even width. Captions are
 * measured and outlined with Pango through lay_out, which text_advance shares.
 */
#include "shapes.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>

#include "color.h"

namespace skin {
namespace {

constexpr double quarter_turn = std::numbers::pi / 2;
constexpr double layout_size = 100;  // text is laid out at one size and scaled as an outline

using Layout = std::unique_ptr<PangoLayout, void (*)(void*)>;

// The caller owns the layout through the unique_ptr. Text is checked before anything is allocated,
// so the Error leaks nothing.
Layout lay_out(const std::string& text, const std::string& face, double size, double spacing = 0) {
    if (!g_utf8_validate(text.c_str(), -1, nullptr)) throw Error("a caption is not UTF-8");
    auto* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    auto* options = cairo_font_options_create();
    // Hinting would round the glyphs and their advances to whole pixels at this size, and the
    // error would grow or shrink with the later scaling.
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    Layout layout(pango_layout_new(context), g_object_unref);
    // The layout holds its own reference to the context.
    g_object_unref(context);

    auto* font = pango_font_description_from_string(face.c_str());
    // An absolute size is in device units, so the resolution set for fonts does not change it.
    // Pango counts in units of 1/PANGO_SCALE.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    auto* attributes = pango_attr_list_new();
    // The list takes ownership of the attribute, so just the list is released below.
    pango_attr_list_insert(attributes, pango_attr_letter_spacing_new(static_cast<int>(spacing * PANGO_SCALE)));
    pango_layout_set_attributes(layout.get(), attributes);
    pango_attr_list_unref(attributes);
    pango_layout_set_text(layout.get(), text.c_str(), -1);
    return layout;
}

double width_of(const Layout& layout) {
    int width = 0;
    pango_layout_get_size(layout.get(), &width, nullptr);
    return pango_units_to_double(width);
}

std::string face_named(const std::string& name) {
    if (name == "bold") return "Noto Sans CJK SC Bold";
    if (name == "regular") return "Noto Sans CJK SC";
    if (name == "serif") return "Noto Serif CJK SC Bold";
    throw Error("unknown face " + name);
}

// Shrinks to fit the box. Returns the box of the letters, which a gradient runs over.
Box trace_text(cairo_t* cr, Layer& layer, const Box& box) {
    constexpr double line_pitch = 1.3, baseline = 0.38;
    const auto face = face_named(layer.take("face", "bold"));
    const auto align = layer.take("align", "center");
    const double slant = box.number(layer.take("slant", "0"));
    const double spacing = box.number(layer.take("spacing", "0")) * layout_size;
    std::vector<Layout> lines;
    // Starts at 1 rather than 0, because room is divided by it even when the text is empty.
    double widest = 1;
    std::istringstream text(layer.take("text"));
    // Rows are split at newlines. A blank one still gets a layout and so keeps its height.
    for (std::string line; std::getline(text, line);) {
        lines.push_back(lay_out(line, face, layout_size, spacing));
        widest = std::max(widest, width_of(lines.back()));
    }
    const double rows = std::max<size_t>(lines.size(), 1);
    // Without a font size, the rows share 72% of the height: two rows in a box 100 high get 36
    // each.
    const double wanted = layer.has("font") ? box.number(layer.take("font")) : box.height * 0.72 / rows;
    // Reads the width with get, since draw_shape still has to take it for the stroke. The stroke
    // needs that much room on both sides.
    const double room = box.width - 2 * box.number(layer.get("width", "0"));
    // If the widest row measures 400 at layout size 100 and the room is 200, the size is at most
    // 50 and the scale 0.5.
    const double size = std::min(wanted, room / widest * layout_size), scale = size / layout_size;
    if (size <= 0 && !lines.empty()) throw Error("a caption has no room");
    for (size_t row = 0; row < lines.size(); ++row) {
        const double width = width_of(lines[row]) * scale;
        const double left = align == "left" ? -room / 2 : align == "right" ? room / 2 - width : -width / 2;
        // Centres the rows on the origin: two rows lie at -0.65 and +0.65 times the size.
        const double middle = (row - (rows - 1) / 2) * line_pitch * size;
        // The baseline lies 0.38 of the size below the middle of the row. The slant shears about
        // that middle, which the offset in x makes up for, so slanted text stays centred.
        const cairo_matrix_t place{
            scale, 0, -slant * scale, scale, left - slant * size * baseline, middle + size * baseline};
        cairo_save(cr);
        cairo_transform(cr, &place);
        // Pango starts the outline at the current point, with the baseline on it.
        cairo_move_to(cr, 0, 0);
        pango_cairo_layout_line_path(cr, pango_layout_get_line_readonly(lines[row].get(), 0));
        cairo_restore(cr);
    }
    // One row is as high as the size, and each further one adds a line pitch: two rows of 36 make
    // 82.8.
    return {widest * scale, size * (1 + (rows - 1) * line_pitch), box.index};
}

// Renders the glyph at the size of its bitmap into a surface of its own, then scales that picture
// into the box. The scale stays on the context, and the cairo_restore in the painter undoes it.
void draw_emoji(cairo_t* cr, const std::string& glyph, const Box& box) {
    constexpr double bitmap_size = 109;  // the one size that the face holds
    const auto layout = lay_out(glyph, "Noto Color Emoji", bitmap_size);
    if (pango_layout_get_unknown_glyphs_count(layout.get()) > 0) throw Error("there is no emoji " + glyph);
    PangoRectangle ink;
    pango_layout_get_pixel_extents(layout.get(), &ink, nullptr);
    auto* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ink.width, ink.height);
    auto* full_size = cairo_create(surface);
    // Moves the top left of the ink to the corner of the surface, which is just as large as the
    // ink.
    cairo_move_to(full_size, -ink.x, -ink.y);
    pango_cairo_show_layout(full_size, layout.get());
    cairo_destroy(full_size);
    const double scale = std::min(box.width, box.height) / std::max(ink.height, 1);
    cairo_scale(cr, scale, scale);
    // The context keeps a reference to the surface while it is the source, so the destroy below
    // releases just the one from here.
    cairo_set_source_surface(cr, surface, -ink.width / 2.0, -ink.height / 2.0);
    cairo_paint(cr);
    cairo_surface_destroy(surface);
}

// One radius, or four from the top left corner clockwise.
void trace_rect(cairo_t* cr, Layer& layer, const Box& box) {
    const auto radii = box.numbers(layer.take("r", "0"));
    const double x = box.width / 2, y = box.height / 2;
    for (int corner = 0; corner < 4; ++corner) {
        // A radius is held between 0 and half the shorter side, so corners cannot overlap: 50 in a
        // box of 40 x 20 becomes 10. Two radii alternate between the corners.
        const double r = std::max(0.0, std::min({radii[corner % radii.size()], x, y}));
        const double side = corner == 1 || corner == 2 ? 1 : -1, level = corner < 2 ? -1 : 1;
        // Corner 0 is the top left and sweeps from pointing left to pointing up. Cairo joins the
        // arcs with straight lines, which form the sides.
        cairo_arc(cr, side * (x - r), level * (y - r), r, (corner + 2) * quarter_turn, (corner + 3) * quarter_turn);
    }
    cairo_close_path(cr);
}

// Degrees count clockwise from the top.
void trace_arc(cairo_t* cr, const Box& box, double from, double to) {
    cairo_save(cr);
    cairo_scale(cr, box.width / 2, box.height / 2);
    // Cairo measures from the right, so a quarter turn is subtracted: 0 becomes -90 degrees, the
    // top. If the end comes before the start, cairo adds full turns, so 270 to 90 runs over the
    // top.
    cairo_arc(cr, 0, 0, 1, (from / 90 - 1) * quarter_turn, (to / 90 - 1) * quarter_turn);
    cairo_restore(cr);
}

void trace_star(cairo_t* cr, Layer& layer, const Box& box) {
    // A point and the notch after it make two corners, so 5 points give 10 corners, 36 degrees
    // apart.
    const int corners = 2 * static_cast<int>(box.number(layer.take("points", "5")));
    const double waist = box.number(layer.take("waist", "0.5"));
    for (int i = 0; i < corners; ++i) {
        // Even corners touch the ellipse within the box and odd ones lie at the waist, a fraction
        // of that distance.
        const double angle = 4 * quarter_turn * i / corners, reach = i % 2 ? waist / 2 : 0.5;
        cairo_line_to(cr, std::sin(angle) * reach * box.width, -std::cos(angle) * reach * box.height);
    }
    cairo_close_path(cr);
}

void trace_polygon(cairo_t* cr, Layer& layer, const Box& box) {
    std::istringstream corners(layer.take("text"));
    for (std::string corner; corners >> corner;) {
        const auto point = box.numbers(corner);
        // Corners are "x,y" pairs with y upwards, separated by blanks. The path is empty at first,
        // so the first line_to just sets the starting point.
        cairo_line_to(cr, point.front(), -point.back());
    }
    cairo_close_path(cr);
}

// The absolute commands M, L, Q, C and Z of SVG, with the box as a view of 100 x 100.
void trace_path(cairo_t* cr, Layer& layer, const Box& box) {
    cairo_save(cr);
    cairo_scale(cr, box.width / 100, box.height / 100);
    // Puts (50, 50) of the view on the origin. Here y runs downwards, unlike in a polygon.
    cairo_translate(cr, -50, -50);
    std::istringstream in(layer.take("text"));
    char command = 0;
    while (!(in >> std::ws).eof()) {
        // The letter may be left out, in which case the last command is used again for the next
        // numbers.
        if (std::isalpha(in.peek())) in >> command;
        double x = 0, y = 0, a = 0, b = 0, c = 0, d = 0;
        if (command == 'M' && in >> x >> y) {
            cairo_move_to(cr, x, y);
            // Further pairs after a move are lines, as in SVG.
            command = 'L';
        } else if (command == 'L' && in >> x >> y) {
            cairo_line_to(cr, x, y);
        } else if (command == 'Q' && in >> a >> b >> x >> y) {
            cairo_get_current_point(cr, &c, &d);
            // Cairo has cubic curves only, so each control point lies two thirds of the way from
            // an end to the quadratic one: 0, 30, 60 gives 20 and 40.
            cairo_curve_to(cr, (c + 2 * a) / 3, (d + 2 * b) / 3, (x + 2 * a) / 3, (y + 2 * b) / 3, x, y);
        } else if (command == 'C' && in >> a >> b >> c >> d >> x >> y) {
            cairo_curve_to(cr, a, b, c, d, x, y);
        } else if (command == 'Z') {
            cairo_close_path(cr);
            // Numbers straight after Z have no command and end in the error below.
            command = 0;
        } else {
            // A number that cannot be read fails its own branch and falls through to here, as does
            // a comma between numbers.
            throw Error("malformed path: " + in.str());
        }
    }
    cairo_restore(cr);
}

void trace_figure(cairo_t* cr, Layer& layer, const Box& box) {
    if (layer.kind == "rect") return trace_rect(cr, layer, box);
    if (layer.kind == "ellipse") return trace_arc(cr, box, 0, 360);
    if (layer.kind == "star") return trace_star(cr, layer, box);
    if (layer.kind == "poly") return trace_polygon(cr, layer, box);
    if (layer.kind == "path") return trace_path(cr, layer, box);
    // A name that is neither a style in the table nor a shape ends up here.
    if (layer.kind != "arc") throw Error("unknown style " + layer.kind);
    trace_arc(cr, box, box.number(layer.take("from", "0")), box.number(layer.take("to", "180")));
}

}  // namespace

void draw_shape(cairo_t* cr, const Table& table, Layer& layer, const Box& box) {
    // A first byte from 0x80 up starts a character outside ASCII, which is taken as an emoji. That
    // path takes no options.
    if (static_cast<unsigned char>(layer.kind[0]) >= 0x80) return draw_emoji(cr, layer.kind, box);
    cairo_new_path(cr);
    auto painted = box;
    if (layer.kind == "text") {
        painted = trace_text(cr, layer, box);
    } else {
        trace_figure(cr, layer, box);
    }
    // The stroke is read first because the default fill depends on it: with neither given the
    // shape is white, and with a stroke alone it stays hollow.
    const auto stroke = layer.take("stroke"), fill = layer.take("fill", stroke.empty() ? "ffffff" : "");
    const double width = box.number(layer.take("width", "1"));
    const auto dashes = layer.has("dash") ? box.numbers(layer.take("dash")) : std::vector<double>{};
    // The stroke lies under the fill, so that `width` is what shows of it either way.
    if (!stroke.empty()) {
        set_paint(cr, table, stroke, painted);
        // A line is centred on the outline and the fill covers its inner half, so a width of 2 is
        // drawn as 4 and 2 remain visible.
        cairo_set_line_width(cr, fill.empty() ? width : 2 * width);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
        cairo_stroke_preserve(cr);
    }
    if (!fill.empty()) {
        set_paint(cr, table, fill, painted);
        cairo_fill_preserve(cr);
    }
    cairo_new_path(cr);
}

// Measures at the layout size and scales linearly: an advance of 250 there is 60 at a font size of
// 24.
double text_advance(const std::string& text, double font_size) {
    return width_of(lay_out(text, face_named("bold"), layout_size)) * font_size / layout_size;
}

}  // namespace skin
