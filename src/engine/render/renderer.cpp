#include "engine/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/render/texture.h"

namespace engine {

namespace {

constexpr Uint32 pixel_format = SDL_PIXELFORMAT_ARGB8888;
// Beyond this a picture is a script's mistake, and would cost the software renderer gigabytes.
constexpr float largest_side = 16384;

SDL_BlendMode blend(SDL_BlendFactor source, SDL_BlendFactor destination) {
    return SDL_ComposeCustomBlendMode(source, destination, SDL_BLENDOPERATION_ADD, source, destination,
                                      SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode premultiplied_over() { return blend(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA); }

// Rounds the edges, not the size, so that neighbours meet without a seam.
Rect whole_pixels(Rect rect) {
    const float left = std::round(rect.x), top = std::round(rect.y);
    return {left, top, std::round(rect.x + rect.width) - left, std::round(rect.y + rect.height) - top};
}

SDL_Rect to_sdl(Rect rect) {
    return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
            static_cast<int>(rect.height)};
}

// Drawing on a clear layer leaves colours multiplied by their alpha.
void unpremultiply(Image& image) {
    for (auto& pixel : image.pixels) {
        const std::uint32_t alpha = pixel >> 24;
        if (alpha == 0 || alpha == 255) continue;
        const auto channel = [&](int shift) { return std::min(255u, (pixel >> shift & 255) * 255 / alpha) << shift; };
        pixel = alpha << 24 | channel(16) | channel(8) | channel(0);
    }
}

Image read_pixels(SDL_Renderer* device, Rect area) {
    const SDL_Rect rect = to_sdl(area);
    Image image{rect.w, rect.h, std::vector<std::uint32_t>(static_cast<std::size_t>(rect.w) * rect.h)};
    SDL_RenderReadPixels(device, &rect, pixel_format, image.pixels.data(), rect.w * 4);
    return image;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* device) : m_device(device, SDL_DestroyRenderer) {
    m_premultiplied = SDL_SetRenderDrawBlendMode(device, premultiplied_over()) == 0;
    SDL_SetRenderDrawBlendMode(device, SDL_BLENDMODE_NONE);
}

Size Renderer::outputSize() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(m_device.get(), &width, &height);
    return {width, height};
}

void Renderer::beginFrame(float scale) {
    m_scale = scale;
    const Size size = outputSize();
    setTarget({nullptr, size, {{}, size}});
    SDL_SetRenderDrawColor(m_device.get(), 0, 0, 0, 255);
    SDL_RenderClear(m_device.get());
}

Image Renderer::readFrame() const {
    Image image = read_pixels(m_device.get(), {{}, outputSize()});
    for (auto& pixel : image.pixels) pixel |= 0xff000000;
    return image;
}

void Renderer::present() { SDL_RenderPresent(m_device.get()); }

Image Renderer::capture(int width, int height, const Drawing& drawing) {
    const auto layer = createTexture(SDL_TEXTUREACCESS_TARGET, width, height);
    if (!layer) return {};
    const float outer_scale = std::exchange(m_scale, 1);
    const Target outer = m_target;
    m_target = {outer.texture, {width, height}, {0, 0, width, height}};
    drawOnLayer(layer.get(), drawing);
    Image image = readLayer(layer.get());
    m_scale = outer_scale;
    setTarget(outer);
    unpremultiply(image);
    return image;
}

void Renderer::draw(const Texture& texture, Rect source, Rect bounds, const Transform& transform, Color color,
                    std::uint8_t opacity) {
    copy(m_stencil_threshold ? texture.stencilHandle(*m_stencil_threshold) : texture.handle(), source, bounds,
         transform, color, opacity);
}

void Renderer::fill(Rect bounds, const Transform& transform, Color color, std::uint8_t opacity) {
    if (!m_white) m_white = upload({2, 2, std::vector<std::uint32_t>(4, 0xffffffff)});
    copy(m_white.get(), {0, 0, 2, 2}, bounds, transform, color, opacity);
}

void Renderer::copy(SDL_Texture* texture, Rect source, Rect bounds, const Transform& transform, Color color,
                    std::uint8_t opacity) {
    if (m_stencil_threshold) opacity = opacity > *m_stencil_threshold * 255 ? 255 : 0;
    if (!texture || opacity == 0 || source.empty() || bounds.empty()) return;
    Rect box = transform.apply(bounds);
    if (!(box.width < largest_side && box.height < largest_side) || !std::isfinite(box.x + box.y)) return;
    if (box.intersection(m_target.clip).empty()) return;

    const int strength = m_premultiplied ? opacity : 255;
    SDL_SetTextureColorMod(texture, color.r * strength / 255, color.g * strength / 255, color.b * strength / 255);
    SDL_SetTextureAlphaMod(texture, opacity);
    const SDL_Rect from = to_sdl(source);

    // Whole pixels leave no seams between the pieces of a nine-slice, mirrored or not.
    if (transform.upright()) {
        if (!m_premultiplied) box = whole_pixels(box);
        const SDL_FRect to{box.x, box.y, box.width, box.height};
        // With y running down the frame, an unmirrored node has a > 0 and d < 0.
        const int flip = (transform.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (transform.d > 0 ? SDL_FLIP_VERTICAL : 0);
        if (box.empty()) return;
        SDL_RenderCopyExF(m_device.get(), texture, &from, &to, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    const float width = std::hypot(transform.a, transform.b) * bounds.width;
    const float height = std::hypot(transform.c, transform.d) * bounds.height;
    const SDL_FRect to{box.centre().x - width / 2, box.centre().y - height / 2, width, height};
    const double degrees = std::atan2(transform.b, transform.a) * 180 / std::numbers::pi;
    const bool mirrored = transform.a * transform.d - transform.b * transform.c > 0;
    if (width < 1 || height < 1) return;
    SDL_RenderCopyExF(m_device.get(), texture, &from, &to, degrees, nullptr,
                      mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void Renderer::drawClipped(Rect pixels, const Drawing& drawing) {
    const Rect inner = m_target.clip.intersection(whole_pixels(pixels));
    if (inner.empty()) return;
    const Rect outer = std::exchange(m_target.clip, inner);
    applyClip();
    drawing();
    m_target.clip = outer;
    applyClip();
}

void Renderer::drawMasked(const Drawing& content, const Drawing& stencil, float threshold, bool inverted) {
    const auto content_layer = takeLayer(), stencil_layer = takeLayer();
    if (!content_layer || !stencil_layer) return;
    drawOnLayer(content_layer.get(), content);
    const auto outer_threshold = std::exchange(m_stencil_threshold, threshold);
    drawOnLayer(stencil_layer.get(), stencil);
    m_stencil_threshold = outer_threshold;

    if (m_premultiplied) {
        combineOnDevice(content_layer.get(), stencil_layer.get(), inverted);
    } else {
        combineInMemory(content_layer.get(), stencil_layer.get(), inverted);
    }
    m_spare_layers.insert(m_spare_layers.end(), {content_layer, stencil_layer});
}

void Renderer::combineOnDevice(SDL_Texture* content, SDL_Texture* stencil, bool inverted) {
    const Target outer = m_target;
    const SDL_Rect area = to_sdl(outer.clip);
    setTarget({content, outer.size, outer.clip});
    SDL_SetTextureBlendMode(stencil, blend(SDL_BLENDFACTOR_ZERO,
                                           inverted ? SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA : SDL_BLENDFACTOR_SRC_ALPHA));
    SDL_RenderCopy(m_device.get(), stencil, &area, &area);
    setTarget(outer);
    SDL_SetTextureBlendMode(content, premultiplied_over());
    SDL_RenderCopy(m_device.get(), content, &area, &area);
}

void Renderer::combineInMemory(SDL_Texture* content, SDL_Texture* stencil, bool inverted) {
    Image image = readLayer(content);
    const Image mask = readLayer(stencil);
    unpremultiply(image);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const std::uint32_t cover = inverted ? 255 - (mask.pixels[i] >> 24) : mask.pixels[i] >> 24;
        image.pixels[i] = (image.pixels[i] >> 24) * cover / 255 << 24 | (image.pixels[i] & 0xffffff);
    }
    const SDL_Rect area = to_sdl(m_target.clip);
    SDL_RenderCopy(m_device.get(), upload(image).get(), nullptr, &area);
}

std::shared_ptr<SDL_Texture> Renderer::takeLayer() {
    while (!m_spare_layers.empty()) {
        auto layer = std::move(m_spare_layers.back());
        m_spare_layers.pop_back();
        int width = 0, height = 0;
        SDL_QueryTexture(layer.get(), nullptr, nullptr, &width, &height);
        if (Size(width, height) == m_target.size) return layer;
    }
    return createTexture(SDL_TEXTUREACCESS_TARGET, static_cast<int>(m_target.size.width),
                         static_cast<int>(m_target.size.height));
}

// Only the clip area of a layer is ever cleared, drawn or read.
void Renderer::drawOnLayer(SDL_Texture* layer, const Drawing& drawing) {
    const Target outer = m_target;
    setTarget({layer, outer.size, outer.clip});
    const SDL_Rect area = to_sdl(outer.clip);
    SDL_SetRenderDrawColor(m_device.get(), 0, 0, 0, 0);
    SDL_RenderFillRect(m_device.get(), &area);
    drawing();
    setTarget(outer);
}

Image Renderer::readLayer(SDL_Texture* layer) {
    SDL_SetRenderTarget(m_device.get(), layer);
    Image image = read_pixels(m_device.get(), m_target.clip);
    setTarget(m_target);
    return image;
}

void Renderer::setTarget(const Target& target) {
    m_target = target;
    SDL_SetRenderTarget(m_device.get(), target.texture);
    // SDL keeps the old target's scissor box, which is upside down for the window, unless the rectangle changes.
    SDL_RenderSetClipRect(m_device.get(), nullptr);
    applyClip();
}

void Renderer::applyClip() {
    const SDL_Rect clip = to_sdl(m_target.clip);
    SDL_RenderSetClipRect(m_device.get(), &clip);
}

std::shared_ptr<SDL_Texture> Renderer::createTexture(int access, int width, int height) {
    SDL_Texture* texture = SDL_CreateTexture(m_device.get(), pixel_format, access, width, height);
    if (!texture) return nullptr;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, m_premultiplied ? premultiplied_over() : SDL_BLENDMODE_BLEND);
    // The device destroys the textures that are left when it goes.
    return {texture, [device = std::weak_ptr(m_device)](SDL_Texture* dead) {
                if (!device.expired()) SDL_DestroyTexture(dead);
            }};
}

std::shared_ptr<SDL_Texture> Renderer::upload(const Image& image) {
    // The software renderer run-length packs a static texture, and unpacks it again for every change of tint.
    auto texture = createTexture(m_premultiplied ? SDL_TEXTUREACCESS_STATIC : SDL_TEXTUREACCESS_STREAMING, image.width,
                                 image.height);
    if (texture) update(texture.get(), image, 0, 0);
    return texture;
}

void Renderer::update(SDL_Texture* texture, const Image& part, int x, int y) {
    const SDL_Rect area{x, y, part.width, part.height};
    const int pitch = part.width * 4;
    if (!m_premultiplied) return void(SDL_UpdateTexture(texture, &area, part.pixels.data(), pitch));
    std::vector<std::uint32_t> pixels(part.pixels.size());
    SDL_PremultiplyAlpha(area.w, area.h, pixel_format, part.pixels.data(), pitch, pixel_format, pixels.data(), pitch);
    SDL_UpdateTexture(texture, &area, pixels.data(), pitch);
}

}  // namespace engine
