/*
 * Creates picture widgets with their file loaded, and paints a loading bar by handing its clamped
 * percentage on as a share of the picture.
 */
#include "engine/widgets/image_view.h"

#include <algorithm>

namespace engine {

ImageView* ImageView::create(const std::string& file) {
    auto* image = make<ImageView>();
    image->loadTexture(file);
    return image;
}

LoadingBar* LoadingBar::create(const std::string& file) {
    auto* bar = make<LoadingBar>();
    bar->loadTexture(file);
    return bar;
}

void LoadingBar::setPercent(int percent) { m_percent = std::clamp(percent, 0, 100); }

void LoadingBar::draw(Renderer& renderer, const Transform& transform) {
    // A percentage of 25 becomes a share of 0.25.
    picture().drawShare(renderer, transform, getLocalBounds(), getColor(), getOpacity(),
                        static_cast<float>(m_percent) / 100);
}

}  // namespace engine
