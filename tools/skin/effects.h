// What can be done to any layer once it is drawn: outline, shadows, blur, tint, opacity and blending.
#pragma once

#include "box.h"
#include "image.h"
#include "table.h"

namespace skin {

class Effects {
public:
    // Takes the effect options out of the layer. `scale` is pixels per unit of the box.
    Effects(const Table& table, Layer& layer, const Box& box, double scale);

    bool empty() const { return m_effects.options.empty(); }
    // How many pixels the effects may reach beyond the drawing.
    double reach() const;
    void apply(Image& image) const;
    void compose(const Image& image, Image& target, int x, int y) const;

private:
    // "colour,size,x,y", in pixels with y downwards.
    struct Spread {
        std::string color;
        double size, x, y;
    };

    Spread spread(const std::string& key) const;
    void colorize(Image& image, const std::string& color, cairo_operator_t mode) const;
    void add_inner_shadow(Image& image, const Spread& shadow) const;
    void add_outline(Image& image, const Spread& outline) const;
    void add_shadow(Image& image, const Spread& shadow) const;

    const Table& m_table;
    Layer m_effects;
    Box m_box;
    double m_scale;
};

}  // namespace skin
