// 1,000 moving sprites through the node tree, against a bare SDL loop that draws the same the same way, both in a
// window on the player's renderer and presented. The time is the whole process's processor time, so that the
// rasteriser's threads count.
#include <SDL.h>

#include <ctime>
#include <vector>

#include "bench.h"
#include "engine/app/director.h"
#include "engine/app/display.h"
#include "engine/scene/sprite.h"
#include "support/paths.h"

namespace {

using namespace engine;

// The window must stay larger than a sprite both ways, for place_of divides by width - side and
// height - side.
constexpr int width = 1280, height = 720, side = 64, sprite_count = 1000, frame_count = 5;

// The remainders keep each sprite wholly inside the window: x is at most 1215, and 1215 + 64 is
// 1279. Sprite 40 in frame 1 stands at (1483 % 1216, 3642 % 656), which is (267, 362). Nothing but
// the arguments counts, so both loops draw the same frames.
Point place_of(int sprite, int frame) {
    return {(sprite * 37 + frame * 3) % (width - side), (sprite * 91 + frame * 2) % (height - side)};
}

Image disc() {
    Image image{side, side};
    for (int y = -side / 2; y < side / 2; ++y) {
        // The radius is just under 32: at y = 0, x = 31 gives 961 and is inside, while x = -32
        // gives 1024 and stays transparent.
        for (int x = -side / 2; x < side / 2; ++x) image.pixels.push_back(x * x + y * y < 1000 ? 0xe0f0b030 : 0);
    }
    return image;
}

double process_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Blends and filters as the hall's renderer does on a graphics device.
class BareLoop {
public:
    BareLoop(SDL_Renderer* renderer, Image image) : m_renderer(renderer) {
        for (auto& pixel : image.pixels) {
            // The blend mode below adds the source colour unscaled, so the colours are multiplied
            // by alpha here: 0xe0f0b030 has alpha 224, and its red 240 becomes 240 * 224 / 255 =
            // 210.
            const std::uint32_t alpha = pixel >> 24;
            const auto channel = [&](int shift) { return (pixel >> shift & 255) * alpha / 255 << shift; };
            pixel = alpha << 24 | channel(16) | channel(8) | channel(0);
        }
        SDL_UpdateTexture(m_texture, nullptr, image.pixels.data(), side * 4);
        SDL_SetTextureScaleMode(m_texture, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(
            m_texture, SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                  SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                  SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
    }
    ~BareLoop() { SDL_DestroyTexture(m_texture); }

    void run() {
        // The tree draws in the same window, so a target or clip left on its renderer is reset
        // first.
        SDL_SetRenderTarget(m_renderer, nullptr);
        SDL_RenderSetClipRect(m_renderer, nullptr);
        for (int frame = 0; frame < frame_count; ++frame) {
            SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
            SDL_RenderClear(m_renderer);
            for (int i = 0; i < sprite_count; ++i) {
                const Point at = place_of(i, frame);
                // place_of counts y from the bottom, SDL from the top: y 362 becomes 720 - 64 -
                // 362 = 294.
                const SDL_FRect to{at.x, height - side - at.y, side, side};
                SDL_RenderCopyF(m_renderer, m_texture, nullptr, &to);
            }
            SDL_RenderPresent(m_renderer);
        }
    }

private:
    SDL_Renderer* m_renderer;
    // Initialised from m_renderer, which must therefore stay declared above it.
    SDL_Texture* m_texture =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, side, side);
};

bench::Reading measure() {
    const test::TempFolder folder;
    bench::require(disc().save(folder / "disc.png"), "the picture is written");
    bench::require(!Display::instance().openWindow("sprites", width, height), "there is no display");
    auto& director = Director::instance();
    director.setDesignResolution({width, height});
    auto* scene = Scene::create();
    for (int i = 0; i < sprite_count; ++i) {
        auto* sprite = Sprite::create(folder / "disc.png");
        // setPosition then places the lower left corner, as the bare loop's flip of y assumes.
        sprite->setAnchorPoint(anchor::bottom_left);
        scene->addChild(sprite);
    }
    director.runWithScene(scene);

    const auto through_the_tree = [&] {
        for (int frame = 0; frame < frame_count; ++frame) {
            for (int i = 0; i < sprite_count; ++i) scene->getChildren()[i]->setPosition(place_of(i, frame));
            director.runFrame();
        }
    };
    BareLoop bare(SDL_GetRenderer(Display::instance().window()), disc());
    const auto cpu_of = [](const auto& work) {
        // Holds the work by reference, so what is passed must outlive the returned function; a
        // temporary would not.
        return [&work] {
            const double start = process_seconds();
            work();
            return process_seconds() - start;
        };
    };
    const auto bare_run = [&] { bare.run(); };
    const bench::Reading ratio = bench::ratio_of(cpu_of(through_the_tree), cpu_of(bare_run), 31);
    // A run ends with frame 4, where sprite 0 has its corner at (12, 8) and its centre at (44,
    // 40). The tested point, 32 from the left and from the bottom, lies inside that disc.
    bench::require(director.screenshot().at(side / 2, height - side / 2) != 0xff000000, "the sprites are drawn");
    Director::shutDown();
    return ratio;
}

const bench::Figure figure{"sprites", 1.15, measure};

}  // namespace
