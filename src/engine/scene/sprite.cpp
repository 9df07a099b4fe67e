/*
 * Makes sprites from a file and draws a progress bar as a share of its picture.
 */
#include "engine/scene/sprite.h"

#include <algorithm>

namespace engine {

Sprite* Sprite::create(const std::string& file) {
    auto* sprite = make<Sprite>();
    sprite->loadTexture(file);
    return sprite;
}

Sprite* Sprite::createNineSlice(const std::string& file, Size size) {
    auto* sprite = create(file);
    // Switched on so that a later loadTexture keeps a size that is not empty.
    sprite->setScale9Enabled(true);
    sprite->setSize(size);
    return sprite;
}

ProgressTimer* ProgressTimer::create(const std::string& file) {
    auto* bar = make<ProgressTimer>();
    bar->loadTexture(file);
    return bar;
}

void ProgressTimer::setPercentage(float percent) { m_percent = std::clamp(percent, 0.f, 100.f); }

void ProgressTimer::draw(Renderer& renderer, const Transform& transform) {
    // A percentage of 25 draws a share of 0.25.
    picture().drawShare(renderer, transform, getLocalBounds(), getColor(), getOpacity(), m_percent / 100);
}

}  // namespace engine
