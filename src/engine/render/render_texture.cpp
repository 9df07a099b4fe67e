/*
 * Keeps a picture in memory that starts out clear and is replaced whole, not added to, by each
 * capture of a node.
 */
#include "engine/render/render_texture.h"

#include "engine/app/display.h"
#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

bool RenderTexture::init(int width, int height) {
    constexpr int largest_side = 8192;
    if (width <= 0 || height <= 0 || width > largest_side || height > largest_side) {
        log_error("cannot make a picture of %d x %d", width, height);
        return false;
    }
    m_image = {width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    return true;
}

void RenderTexture::render(Node* node) {
    auto& renderer = Display::instance().renderer();
    // Nodes count y upwards, pictures downwards: in a picture 100 high, y = 10 becomes 90.
    const Transform to_pixels{1, 0, 0, -1, 0, static_cast<float>(m_image.height)};
    m_image = renderer.capture(m_image.width, m_image.height, [&] { node->visit(renderer, to_pixels); });
}

}  // namespace engine
