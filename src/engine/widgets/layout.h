// A container. Its anchor starts at its lower-left corner, from which its children always count.
#pragma once

#include "engine/widgets/widget.h"

namespace engine {

class Layout : public Widget {
public:
    static Layout* create() { return make<Layout>(); }
    Layout();

    void setBackgroundColor(Color color, std::uint8_t opacity = 255);
    void setClippingEnabled(bool enabled) { m_clipping = enabled; }
    bool clipsChildren() const override { return m_clipping; }

protected:
    void draw(Renderer& renderer, const Transform& transform) override;

private:
    Color m_background;
    std::uint8_t m_background_opacity = 0;
    bool m_clipping = false;
};

}  // namespace engine
