// The least that a program with a window does: it opens one like the hall's, and clears it until it is told to end.
//
// Given a way of drawing, "still" (the frame is presented unchanged) or "blended" (one picture of the window's size,
// half clear, is blended over it), it waits instead, and each SIGUSR1 draws that many frames at 60 a second and
// prints "slice <processor seconds of the whole process> <frames>".
#include <SDL.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <string_view>
#include <thread>
#include <vector>

#include "milestone.h"

namespace {

constexpr int width = 1280, height = 720, slice_frames = 60;

// Lock free, and so safe in a signal handler.
std::atomic<int> slices_asked = 0;

double process_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

SDL_Texture* half_clear_picture(SDL_Renderer* renderer) {
    auto* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return nullptr;
    std::vector<Uint32> pixels(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0x80000000 | static_cast<Uint32>(i * 2654435761U) >> 8;
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// Frames at their pace; one that is late starts the next at once.
void draw_slice(SDL_Renderer* renderer, SDL_Texture* picture) {
    const double start = process_seconds();
    auto next = std::chrono::steady_clock::now();
    for (int frame = 0; frame < slice_frames; ++frame) {
        next += std::chrono::microseconds(1'000'000 / 60);
        if (picture) {
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        }
        SDL_RenderPresent(renderer);
        for (SDL_Event event; SDL_PollEvent(&event);) continue;
        std::this_thread::sleep_until(next);
    }
    std::printf("slice %.6f %d\n", process_seconds() - start, slice_frames);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    auto* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    auto* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!renderer) return 1;

    const auto draw = [renderer] {
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    };
    draw();
    const std::string_view way = argc > 1 ? argv[1] : "";
    SDL_Texture* picture = way == "blended" ? half_clear_picture(renderer) : nullptr;
    if (way == "blended" && !picture) return 1;
    if (!way.empty()) std::signal(SIGUSR1, [](int) { ++slices_asked; });
    bench::milestone::tell(bench::milestone::first_frame);
    for (SDL_Event event; !SDL_WaitEventTimeout(&event, 16) || event.type != SDL_QUIT;) {
        if (way.empty()) {
            draw();
            continue;
        }
        for (; slices_asked > 0; --slices_asked) draw_slice(renderer, picture);
    }
    SDL_Quit();
}
