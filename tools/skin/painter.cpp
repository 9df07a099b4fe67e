/*
 * Paints layers with cairo by recursion: draw filters and repeats them, draw_layer sets up the
 * transform, draw_with_effects chooses between the target and a separate image, and draw_content
 * either draws a shape or unfolds a style and calls draw again. Position, rotation and scale live
 * in the cairo matrix, so a box carries just a size and a repeat index, centred on the origin.
 * Options are taken out of a layer as they are used; what a shape leaves over is reported as
 * unknown.
 */
#include "painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "effects.h"
#include "shapes.h"

namespace skin {
namespace {

constexpr double icon_units = 100;
constexpr int deepest_style = 32;
constexpr int longest_side = 8192;

bool is_set(const std::string& value) { return !value.empty() && value != "0" && value != "none"; }

// Moves the origin to the middle of the layer's own box, and returns that box.
Box place(cairo_t* cr, Layer& layer, const Box& parent) {
    auto box = parent.resized(layer.take("size", "w,h"));
    const auto at = parent.numbers(layer.take("at", "0"));
    const auto insets = parent.numbers(layer.take("inset", "0"));
    // A short list wraps round: one number serves all four sides, and two give left and right,
    // then top and bottom.
    const auto inset = [&](size_t side) { return insets[side % insets.size()]; };  // left, top, right, bottom
    box.width -= inset(0) + inset(2);
    box.height -= inset(1) + inset(3);
    // Unequal insets move the middle by half their difference: 10 on the left and 0 on the right
    // shift it by 5. Options count y upwards and cairo downwards, hence the minus.
    cairo_translate(cr, at.front() + (inset(0) - inset(2)) / 2, -at.back() + (inset(1) - inset(3)) / 2);
    cairo_rotate(cr, parent.number(layer.take("rotate", "0")) * std::numbers::pi / 180);
    const auto scale = parent.numbers(layer.take("scale", "1"));
    // Cairo cannot invert a matrix with a zero scale and would put the context into an error
    // state, so this returns before scaling.
    if (scale.front() == 0 || scale.back() == 0) return {};
    cairo_scale(cr, scale.front(), scale.back());
    return box;
}

double pixels_per_unit(cairo_t* cr) {
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    return std::max(std::hypot(matrix.xx, matrix.yx), std::hypot(matrix.xy, matrix.yy));
}

// The pixels around the box that a layer may touch. Drawings overhang their box a little.
Area working_area(const Image& target, const Box& box, double reach) {
    double x = 0, y = 0;
    cairo_user_to_device(target.context(), &x, &y);
    // 0.7 of the diagonal is more than the half that reaches the corners, so any rotation fits: a
    // 60 x 80 box gets 70 where 50 would do.
    const double radius = std::hypot(box.width, box.height) * 0.7 * pixels_per_unit(target.context()) + reach + 4;
    const double margin = reach + 8;
    const int left = std::max(x - radius, -margin), right = std::min(x + radius, target.width() + margin);
    const int top = std::max(y - radius, -margin), bottom = std::min(y + radius, target.height() + margin);
    // A layer wholly off the target can end with right before left; one pixel keeps the image size
    // valid.
    return {left, top, std::max(right - left, 1), std::max(bottom - top, 1)};
}

class Painter {
public:
    explicit Painter(const Table& table) : m_table(table) {}

    void draw(Image& target, const std::vector<Layer>& layers, const Box& box) {
        // Works on a copy, because take removes options and the same style layers may be drawn
        // again.
        for (auto layer : layers) {
            if (!is_set(layer.kind) || is_set(layer.take("unless"))) continue;
            if (layer.has("if") && !is_set(layer.take("if"))) continue;
            // A style parameter that nobody gave is filled in as empty text. Dropping it here lets
            // the defaults passed to take apply.
            std::erase_if(layer.options, [](const auto& option) { return option.second.empty(); });
            const bool repeats = layer.has("repeat");
            const double count = box.number(layer.take("repeat", "1"));
            // The layer is passed by value, so each repeat starts with all its options. Without a
            // repeat of its own, a layer keeps the index of the repeat around it.
            for (int i = 0; i < count; ++i) draw_layer(target, layer, {box.width, box.height, repeats ? i : box.index});
        }
    }

private:
    void draw_layer(Image& target, Layer layer, const Box& parent) {
        auto* cr = target.context();
        cairo_save(cr);
        const auto box = place(cr, layer, parent);
        if (box.width > 0 && box.height > 0) draw_with_effects(target, layer, box);
        cairo_restore(cr);
    }

    void draw_with_effects(Image& target, Layer& layer, const Box& box) {
        // This comes before the drawing, since draw_content rejects options still left in a shape
        // and hands those left in a style on to its layers.
        const Effects effects(m_table, layer, box, pixels_per_unit(target.context()));
        if (effects.empty() && !blends_within(layer)) return draw_content(target, layer, box);
        const auto area = working_area(target, box, effects.reach());
        Image apart(area.width, area.height);
        cairo_matrix_t matrix;
        cairo_get_matrix(target.context(), &matrix);
        // The shift is applied outside the copied matrix, so pixel (area.x, area.y) of the target
        // becomes pixel (0, 0) here.
        cairo_translate(apart.context(), -area.x, -area.y);
        cairo_transform(apart.context(), &matrix);
        cairo_save(apart.context());
        draw_content(apart, layer, box);
        cairo_restore(apart.context());
        effects.apply(apart);
        effects.compose(apart, target, area.x, area.y);
    }

    // Such a style is drawn apart, so that its layers blend with each other only.
    bool blends_within(const Layer& layer) const {
        const auto style = m_table.styles.find(layer.kind);
        return style != m_table.styles.end() &&
               std::ranges::any_of(style->second.layers, [](const Layer& part) { return part.has("blend"); });
    }

    void draw_content(Image& target, Layer& layer, Box box) {
        const auto found = m_table.styles.find(layer.kind);
        if (found == m_table.styles.end()) {
            draw_shape(target.context(), m_table, layer, box);
            if (!layer.options.empty()) throw Error("unknown option " + layer.options.begin()->first);
            return;
        }
        // An icon is drawn on a square of 100 units fitted to the shorter side: a 50 x 80 box
        // gives a scale of 0.5.
        if (found->second.is_icon) {
            const double scale = std::min(box.width, box.height) / icon_units;
            cairo_scale(target.context(), scale, scale);
            box.width = box.height = icon_units;
        }
        // Counts nested styles across the recursion. An Error skips the decrement, but
        // paint_picture makes a new Painter for each picture.
        if (++m_depth > deepest_style) throw Error("the style " + layer.kind + " contains itself");
        draw(target, found->second.apply(layer.options), box);
        --m_depth;
    }

    const Table& m_table;
    int m_depth = 0;
};

}  // namespace

Image paint_picture(const Table& table, const std::vector<Layer>& layers, const Box& box) {
    if (std::min(box.width, box.height) < 1 || std::max(box.width, box.height) > longest_side) {
        throw Error("the size is out of range");
    }
    Image image(std::lround(box.width), std::lround(box.height));
    cairo_translate(image.context(), image.width() / 2.0, image.height() / 2.0);
    Painter(table).draw(image, layers, box);
    // Cairo keeps the first error of a context, so one check at the end covers all the drawing
    // done on it.
    if (const auto status = cairo_status(image.context())) throw Error(cairo_status_to_string(status));
    return image;
}

}  // namespace skin
