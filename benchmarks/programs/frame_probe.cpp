// Preloaded into build/hall, so that the program that is measured is the one that is shipped. It tells when the first
// frame and the lobby's first frame have been presented. A black frame does not count.
#include <SDL.h>
#include <dlfcn.h>

#include "engine/app/director.h"
#include "lobby/home/scene_room.h"
#include "milestone.h"

namespace {

namespace milestone = bench::milestone;

bool has_picture(SDL_Renderer* renderer) {
    const SDL_Rect middle{640, 360, 1, 1};
    Uint32 pixel = 0;
    SDL_RenderReadPixels(renderer, &middle, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
    return (pixel & 0xffffff) != 0;
}

bool is_in_lobby() { return dynamic_cast<hall::scene_room*>(engine::Director::instance().getRunningScene()); }

}  // namespace

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto present = reinterpret_cast<void (*)(SDL_Renderer*)>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static const char* awaited = milestone::first_frame;

    const bool is_first = awaited == milestone::first_frame;
    const bool reached = awaited && (is_first || is_in_lobby()) && has_picture(renderer);
    present(renderer);
    if (!reached) return;
    milestone::tell(awaited);
    awaited = is_first ? milestone::lobby : nullptr;
}
