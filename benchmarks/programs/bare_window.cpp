// The least that a program with a window does: it opens one like the hall's, and clears it until it is told to end.
#include <SDL.h>

#include "milestone.h"

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    auto* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    auto* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!renderer) return 1;

    const auto draw = [renderer] {
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    };
    draw();
    bench::milestone::tell(bench::milestone::first_frame);
    for (SDL_Event event; !SDL_WaitEventTimeout(&event, 16) || event.type != SDL_QUIT;) draw();
    SDL_Quit();
}
