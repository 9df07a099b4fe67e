/*
 * Changes a finished drawing by the effect options of its layer and lays it on a target. The
 * constructor moves those options from the layer into m_effects, reach tells how much margin they
 * need, and apply alters the image in place. Opacity and blending wait for compose, because they
 * concern the target. The helpers build a second image from the drawing's shape, colour it and put
 * it above or beneath with a Cairo operator.
 */
#include "effects.h"

#include <cmath>
#include <numbers>

#include "color.h"

namespace skin {
namespace {

cairo_operator_t blend_mode(const std::string& name) {
    if (name == "over") return CAIRO_OPERATOR_OVER;
    if (name == "atop") return CAIRO_OPERATOR_ATOP;
    if (name == "erase") return CAIRO_OPERATOR_DEST_OUT;
    if (name == "add") return CAIRO_OPERATOR_ADD;
    throw Error("unknown blend " + name);
}

}  // namespace

Effects::Effects(const Table& table, Layer& layer, const Box& box, double scale)
    : m_table(table), m_box(box), m_scale(scale) {
    // A missing option and one written as "none" are treated alike, so neither counts in empty().
    for (const char* key :
         {"tint", "inner", "shine", "outline", "shadow", "glow", "grey", "blur", "opacity", "blend"}) {
        const auto value = layer.take(key, "none");
        if (value != "none") m_effects.options[key] = value;
    }
}

Effects::Spread Effects::spread(const std::string& key) const {
    auto parts = split(m_effects.get(key), ',');
    // Padding makes the size and both offsets optional. At scale 2, "000000,4,0,-2" gives a size
    // of 8 and a y of 4, because the table's y points up and the pixels' y points down.
    parts.resize(4, "0");
    const auto pixels = [&](int part) { return m_box.number(parts[part]) * m_scale; };
    return {parts[0], pixels(1), pixels(2), -pixels(3)};
}

// The reaches are added up since each effect in apply starts from the result of the one before. An
// outline of 2 and a shadow of size 3 moved by 3,4 need 2 + 3 + 5 = 10 pixels. "inner" and "shine"
// are absent as they stay within the drawing.
double Effects::reach() const {
    double total = m_box.number(m_effects.get("blur", "0")) * m_scale;
    for (const char* key : {"outline", "shadow", "glow"}) {
        const auto [color, size, x, y] = spread(key);
        total += size + std::hypot(x, y);
    }
    return total;
}

// The mode decides what the colour does: SOURCE fills the whole image, ATOP tints what is drawn,
// and IN replaces its colours but keeps its coverage.
void Effects::colorize(Image& image, const std::string& color, cairo_operator_t mode) const {
    auto* cr = image.context();
    cairo_save(cr);
    set_paint(cr, m_table, color, m_box);
    cairo_set_operator(cr, mode);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Effects::add_inner_shadow(Image& image, const Spread& shadow) const {
    Image outside(image.width(), image.height());
    colorize(outside, shadow.color, CAIRO_OPERATOR_SOURCE);
    // Cuts the moved shape out of the filled image. The blur then carries colour from around the
    // hole into it, and ATOP shows only what falls on the drawing.
    outside.paint(image, shadow.x, shadow.y, CAIRO_OPERATOR_DEST_OUT);
    outside.blur(shadow.size);
    image.paint(outside, 0, 0, CAIRO_OPERATOR_ATOP);
}

void Effects::add_outline(Image& image, const Spread& outline) const {
    constexpr int directions = 16;
    Image grown(image.width(), image.height());
    // Copies of the drawing at steps of 22.5 degrees merge into a wider shape. Their own colours
    // are lost when colorize fills that shape.
    for (int i = 0; i < directions; ++i) {
        const double angle = 2 * std::numbers::pi * i / directions;
        grown.paint(image, outline.x + outline.size * std::cos(angle), outline.y + outline.size * std::sin(angle),
                    CAIRO_OPERATOR_LIGHTEN);
    }
    colorize(grown, outline.color, CAIRO_OPERATOR_IN);
    image.paint(grown, 0, 0, CAIRO_OPERATOR_DEST_OVER);
}

void Effects::add_shadow(Image& image, const Spread& shadow) const {
    auto silhouette = image.copy();
    colorize(silhouette, shadow.color, CAIRO_OPERATOR_IN);
    silhouette.blur(shadow.size);
    image.paint(silhouette, shadow.x, shadow.y, CAIRO_OPERATOR_DEST_OVER);
}

// The order matters. Tint and inner shadows come first, while the image holds only the drawing;
// the shadow then follows the outline's edge, and the glow surrounds both. Grey and blur act on
// everything together.
void Effects::apply(Image& image) const {
    if (m_effects.has("tint")) colorize(image, m_effects.get("tint"), CAIRO_OPERATOR_ATOP);
    if (m_effects.has("inner")) add_inner_shadow(image, spread("inner"));
    if (m_effects.has("shine")) add_inner_shadow(image, spread("shine"));
    if (m_effects.has("outline")) add_outline(image, spread("outline"));
    if (m_effects.has("shadow")) add_shadow(image, spread("shadow"));
    if (m_effects.has("glow")) add_shadow(image, spread("glow"));
    if (m_effects.get("grey", "0") != "0") image.desaturate();
    image.blur(m_box.number(m_effects.get("blur", "0")) * m_scale);
}

void Effects::compose(const Image& image, Image& target, int x, int y) const {
    auto* cr = target.context();
    cairo_save(cr);
    // Without the identity matrix, x and y would be scaled by the target's current matrix instead
    // of counting pixels.
    cairo_identity_matrix(cr);
    cairo_set_operator(cr, blend_mode(m_effects.get("blend", "over")));
    cairo_set_source_surface(cr, image.surface(), x, y);
    cairo_paint_with_alpha(cr, m_box.number(m_effects.get("opacity", "1")));
    cairo_restore(cr);
}

}  // namespace skin
