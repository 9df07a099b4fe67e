/*
 * Sets up a container's origin and paints its background colour over its bounds.
 */
#include "engine/widgets/layout.h"

#include "engine/render/renderer.h"

namespace engine {

Layout::Layout() {
    setOriginAtAnchor(false);
    Node::setAnchorPoint(anchor::bottom_left);
}

void Layout::setBackgroundColor(Color color, std::uint8_t opacity) {
    m_background = color;
    m_background_opacity = opacity;
}

void Layout::draw(Renderer& renderer, const Transform& transform) {
    if (m_background_opacity == 0) return;
    // Both opacities count: 128 under a widget opacity of 128 gives about 64.
    renderer.fill(getLocalBounds(), transform, m_background, m_background_opacity * getOpacity() / 255);
}

}  // namespace engine
