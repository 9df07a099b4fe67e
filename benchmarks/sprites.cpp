// 1,000 moving sprites through the node tree, against a bare SDL loop that draws the same.
#include <SDL.h>

#include <vector>

#include "bench.h"
#include "engine/app/director.h"
#include "engine/app/display.h"
#include "engine/scene/sprite.h"
#include "support/paths.h"

namespace {

using namespace engine;

constexpr int width = 1280, height = 720, side = 64, sprite_count = 1000, frame_count = 5;

Point place_of(int sprite, int frame) {
    return {(sprite * 37 + frame * 3) % (width - side), (sprite * 91 + frame * 2) % (height - side)};
}

Image disc() {
    Image image{side, side};
    for (int y = -side / 2; y < side / 2; ++y) {
        for (int x = -side / 2; x < side / 2; ++x) image.pixels.push_back(x * x + y * y < 1000 ? 0xe0f0b030 : 0);
    }
    return image;
}

class BareLoop {
public:
    explicit BareLoop(const Image& image) {
        SDL_UpdateTexture(m_texture, nullptr, image.pixels.data(), side * 4);
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
    }
    ~BareLoop() {
        SDL_DestroyRenderer(m_renderer);
        SDL_FreeSurface(m_surface);
    }

    void run() {
        for (int frame = 0; frame < frame_count; ++frame) {
            SDL_RenderClear(m_renderer);
            for (int i = 0; i < sprite_count; ++i) {
                const Point at = place_of(i, frame);
                const SDL_FRect to{at.x, height - side - at.y, side, side};
                SDL_RenderCopyF(m_renderer, m_texture, nullptr, &to);
            }
            SDL_RenderPresent(m_renderer);
        }
    }

private:
    SDL_Surface* m_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* m_renderer = SDL_CreateSoftwareRenderer(m_surface);
    SDL_Texture* m_texture =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, side, side);
};

double measure() {
    const test::TempFolder folder;
    bench::require(disc().save(folder / "disc.png"), "the picture is written");
    Display::instance().openOffscreen(width, height);
    auto& director = Director::instance();
    director.setDesignResolution({width, height});
    auto* scene = Scene::create();
    for (int i = 0; i < sprite_count; ++i) {
        auto* sprite = Sprite::create(folder / "disc.png");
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
    BareLoop bare(disc());
    const double ratio = bench::ratio(
        through_the_tree, [&] { bare.run(); }, 31);
    bench::require(director.screenshot().at(side / 2, height - side / 2) != 0xff000000, "the sprites are drawn");
    Director::shutDown();
    return ratio;
}

const bench::Figure figure{"sprites", 1.15, measure};

}  // namespace
