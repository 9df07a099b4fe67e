// Puts rectangles of textures on the display. Transforms end in pixels, counted from the top left.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

class Renderer {
public:
    using Drawing = std::function<void()>;

    explicit Renderer(SDL_Renderer* device);  // takes it over

    Size outputSize() const;
    // Clears to black. `scale` is pixels per design point.
    void beginFrame(float scale);
    Image readFrame() const;
    void present();
    // Draws into a clear picture of its own, at one pixel a point.
    Image capture(int width, int height, const Drawing& drawing);
    float scale() const { return m_scale; }

    // `source` is in the texture's pixels from the top left; `bounds` is in the coordinates that `transform` maps.
    void draw(const Texture& texture, Rect source, Rect bounds, const Transform& transform, Color color,
              std::uint8_t opacity);
    void fill(Rect bounds, const Transform& transform, Color color, std::uint8_t opacity);
    void drawClipped(Rect pixels, const Drawing& drawing);
    void drawMasked(const Drawing& content, const Drawing& stencil, float threshold, bool inverted);

    // Null when the device refuses. A handle may outlive the renderer.
    std::shared_ptr<SDL_Texture> upload(const Image& image);
    void update(SDL_Texture* texture, const Image& part, int x, int y);

private:
    struct Target {
        SDL_Texture* texture = nullptr;  // null for the display
        Size size;
        Rect clip;
    };

    std::shared_ptr<SDL_Texture> createTexture(int access, int width, int height);
    std::shared_ptr<SDL_Texture> takeLayer();
    void drawOnLayer(SDL_Texture* layer, const Drawing& drawing);
    Image readLayer(SDL_Texture* layer);
    void setTarget(const Target& target);
    void applyClip();
    void copy(SDL_Texture* texture, Rect source, Rect bounds, const Transform& transform, Color color,
              std::uint8_t opacity);
    void combineOnDevice(SDL_Texture* content, SDL_Texture* stencil, bool inverted);
    void combineInMemory(SDL_Texture* content, SDL_Texture* stencil, bool inverted);

    std::shared_ptr<SDL_Renderer> m_device;
    // A graphics card blends premultiplied colours, which scale without dark fringes; SDL's software renderer cannot.
    bool m_premultiplied = false;
    float m_scale = 1;
    Target m_target;
    std::optional<float> m_stencil_threshold;
    std::shared_ptr<SDL_Texture> m_white;
    std::vector<std::shared_ptr<SDL_Texture>> m_spare_layers;
};

}  // namespace engine
