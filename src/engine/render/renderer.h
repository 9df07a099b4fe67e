// Puts rectangles of textures on the display. Transforms end in pixels, counted from the top left.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/render/damage.h"
#include "engine/render/image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture;

// Pixels in the form that the device blends.
struct DeviceImage {
    Image image;
};

// What is drawn is held back until flush(). So a frame's new pictures are decoded together, and its new glyphs reach
// their page before anything is drawn from it, which would make the device wait at every one.
//
// The frame is kept on a picture of its own, and flush() draws on it again only where the frame's pictures differ from
// the last frame's: each one that came, went or changed in any way marks its old and its new place. Present shows it
// only when something changed. HALL_WHOLE_FRAMES=1 in the environment draws every frame whole.
//
// Where the window can be shown a rectangle at a time, the screen's own picture keeps its pixels between presents: the
// frame is drawn again straight on it, only where it changed, and present shows only those rectangles. There the
// first pictures of the frame, when they stay as they are, are kept drawn together, and a part starts from them.
class Renderer {
public:
    using Drawing = std::function<void()>;

    // Shows the given rectangles of the screen, in pixels from the top left, and leaves the rest as it was.
    using PartialPresent = std::function<void(const std::vector<Rect>&)>;

    explicit Renderer(SDL_Renderer* device);  // takes it over
    ~Renderer();

    // From now on the screen keeps its pixels between presents, and each present shows only what changed.
    void presentInParts(PartialPresent present);

    Size outputSize() const;
    // `scale` is pixels per design point. Where nothing is drawn the frame is black.
    void beginFrame(float scale);
    void flush();
    // A texture that was drawn must live until the flush: one that is given up before is handed over.
    void keepForThisFrame(std::unique_ptr<Texture> texture);
    // Right after a flush, while its pictures live.
    Image readFrame();
    // Shows the frame, unless it is already shown.
    void present();
    // After the window lost its pixels: the next present shows the frame again.
    void showAgain();
    // After the device lost its pictures: the next frame is drawn whole.
    void forgetFrame();

    void setDrawsWhole(bool whole) { m_draws_whole = whole; }
    bool drawsWhole() const { return m_draws_whole; }
    // Each flush draws the frame whole as well, on a picture of its own, so that the two can be compared.
    void setDrawsWholeBeside(bool beside);
    bool drawsWholeBeside() const { return m_beside != nullptr; }
    Image readWholeFrame();
    // The share of the frame that the last flush drew anew, 0 to 1.
    double lastDrawnShare() const { return m_drawn_share; }
    // The pixels that the last flush had the device fill or blend, each as often as it was: the parts' grounds and
    // every picture within its clip, a turned one within its turned outline.
    double lastDrawnPixels() const { return m_drawn_pixels; }
    // Draws into a clear picture of its own, at one pixel a point.
    Image capture(int width, int height, const Drawing& drawing);
    float scale() const { return m_scale; }

    // `source` is in the texture's pixels from the top left; `bounds` is in the coordinates that `transform` maps.
    void draw(const Texture& texture, Rect source, Rect bounds, const Transform& transform, Color color,
              std::uint8_t opacity);
    void fill(Rect bounds, const Transform& transform, Color color, std::uint8_t opacity);
    void drawClipped(Rect pixels, const Drawing& drawing);
    void drawMasked(const Drawing& content, const Drawing& stencil, float threshold, bool inverted);

    // Any thread.
    DeviceImage forDevice(Image image) const;
    // Null when the device refuses. A handle may outlive the renderer.
    std::shared_ptr<SDL_Texture> upload(const DeviceImage& pixels);
    void update(SDL_Texture* texture, const DeviceImage& part, int x, int y);

private:
    struct Quad;
    struct Masked;
    using Quads = std::vector<Quad>;
    // A rectangle of a part, and the first picture drawn there.
    struct Piece {
        Rect rect;
        std::size_t start;
    };

    std::shared_ptr<SDL_Texture> createTexture(int access, int width, int height);
    std::shared_ptr<SDL_Texture> createFrameLayer(Size size);
    bool makeFrameLayer();
    Quads record(const Drawing& drawing);
    // Whether any needed it.
    bool uploadFresh(const Quads& quads);
    Rect reachOf(const Quad& quad) const;
    Rect coverOf(const Quad& quad) const;
    static double drawnPixels(const Quad& quad, Rect cut);
    std::vector<Rect> damageSince(const Quads& shown, const Quads& quads, const std::optional<Unmatched>& changed,
                                  Size frame) const;
    static std::vector<int> agesAfter(const std::optional<Unmatched>& changed, const std::vector<int>& ages,
                                      std::size_t count);
    static double pixelsToDraw(const Quads& quads, const std::vector<Rect>& parts, std::size_t first = 0);
    void redraw(const Quads& quads, const std::vector<Rect>& parts);
    void drawOnScreen(const Quads& quads, bool every_picture = false);
    void drawParts(const Quads& quads, const std::vector<Rect>& parts, std::size_t first = 0,
                   bool every_picture = false);
    static void walkParts(const Quads& quads, const std::vector<Rect>& parts, std::size_t first, bool every_picture,
                          const std::function<void(Rect)>& ground,
                          const std::function<void(const Quad&, Rect cut)>& picture);
    static std::vector<Piece> piecesOf(const Quads& quads, Rect part, std::size_t first,
                                       const std::vector<std::size_t>& covering);
    enum class Base { none, holds, made };
    Base keepBase(const Quads& quads);
    bool fitBase(const Quads& quads, double most_damage);
    void drawKeptScreen(const Quads& quads, std::vector<Rect>& parts);
    Image readScreen();
    void forgetBase();
    void fillBlack(Rect rect);
    std::shared_ptr<SDL_Texture> drawOnLayer(const Quads& quads, Size size);
    Image readLayer(SDL_Texture* layer, Size size);
    void setTarget(SDL_Texture* layer);  // null for the display
    void applyClip(Rect clip);
    void submit(const Quads& quads);
    void submit(const Quad& quad);
    void copy(const Texture& texture, Rect source, Rect bounds, const Transform& transform, Color color,
              std::uint8_t opacity);
    std::unique_ptr<Texture> combine(const Masked& masked);
    void combineOnDevice(SDL_Texture* content, SDL_Texture* stencil, const Masked& masked);
    Image combineInMemory(SDL_Texture* content, SDL_Texture* stencil, const Masked& masked);

    std::shared_ptr<SDL_Renderer> m_device;
    // A graphics card blends premultiplied colours, which scale without dark fringes; SDL's software renderer cannot.
    bool m_premultiplied = false;
    // SDL's software renderer scales a picture that a clip cuts otherwise than one drawn whole.
    bool m_software = false;
    bool m_draws_whole = false, m_unshown = false;
    // The last frame was drawn whole straight on the screen, and not on m_frame; and it has been presented since.
    bool m_on_screen_only = false, m_presented_since = false;
    PartialPresent m_present_parts;
    std::vector<Rect> m_unshown_parts;  // on the screen, with m_present_parts
    // With m_present_parts: the two frames that are compared, and the base: the frame's first pictures, as they were
    // some frames ago, drawn on a picture of their own. Among the frame's pictures they end at m_base_end, and differ
    // within m_base_damage.
    Image m_parts_seen, m_whole_seen;
    std::shared_ptr<SDL_Texture> m_base_layer;
    Quads m_base;
    Size m_base_size;
    std::size_t m_base_end = 0;
    std::vector<Rect> m_base_damage;
    int m_base_age = 0;  // frames since it was drawn
    std::shared_ptr<SDL_Texture> m_frame, m_scratch, m_beside;
    Size m_frame_size, m_frame_layer_size;
    Quads m_shown;            // on m_frame
    std::vector<int> m_ages;  // how many frames each of them has stayed as it is
    double m_drawn_share = 0, m_drawn_pixels = 0;
    float m_scale = 1;
    Rect m_clip;
    std::optional<float> m_stencil_threshold;
    std::unique_ptr<Texture> m_white;
    Quads m_quads;
    std::vector<Masked> m_masked;
    std::vector<std::unique_ptr<Texture>> m_kept;
};

}  // namespace engine
