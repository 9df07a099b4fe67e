/*
 * Opens the drawing surface, a window or a block of memory, and keeps the Renderer built on it. A
 * successful opening is marked by m_renderer being set, so after openWindow() fails the offscreen
 * surface can still take its place. Code that draws without opening anything gets that surface
 * from renderer().
 */
#include "engine/app/display.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>

#include "engine/app/partial_present.h"
#include "engine/app/sdl_subsystem.h"
#include "engine/base/shared.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

// Left to itself, glibc learns from the first large picture to keep the memory of all later ones when they are freed.
void return_freed_pictures() {
#ifdef __GLIBC__
    constexpr int large_block = 1 << 20;
    // Setting the threshold also ends glibc's own adjustment of it. Blocks from 1 MiB up, such as
    // a 1024 x 1024 picture at 4 bytes a pixel, are then mapped separately and go back to the
    // system when freed.
    mallopt(M_MMAP_THRESHOLD, large_block);
    mallopt(M_TRIM_THRESHOLD, large_block);
#endif
}

}  // namespace

Display& Display::instance() { return shared<Display>(); }

Display::Display() = default;

Display::~Display() {
    // The renderer goes first, as it draws on the surface or window destroyed below.
    m_renderer.reset();
    SDL_FreeSurface(m_surface);
    if (!m_window) return;
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::optional<std::string> Display::openWindow(const std::string& title, int width, int height) {
    if (!start_sdl_subsystem(SDL_INIT_VIDEO)) return SDL_GetError();
    // SDL falls back on drivers that show nothing; a window that nobody can see is no window.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy") return "no display";
    return_freed_pictures();
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // A failed window also leaves the device null, so one check reports either error.
    SDL_Renderer* device = m_window ? SDL_CreateRenderer(m_window, -1, SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!device) return SDL_GetError();
    m_renderer = std::make_unique<Renderer>(device);
    if (auto present = partial_present_for(m_window, device)) m_renderer->presentInParts(std::move(present));
    // SDL can start with text input on; it stays off until setTextInput() gets a field.
    SDL_StopTextInput();
    return {};
}

void Display::openOffscreen(int width, int height) {
    // Lets renderer() call this each time: once anything is open, nothing happens.
    if (isOpen()) return;
    constexpr int largest_side = 8192;
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, std::clamp(width, 1, largest_side),
                                               std::clamp(height, 1, largest_side), 32, SDL_PIXELFORMAT_ARGB8888);
    m_renderer = std::make_unique<Renderer>(SDL_CreateSoftwareRenderer(m_surface));
}

Size Display::getFrameSize() { return renderer().outputSize(); }

Renderer& Display::renderer() {
    openOffscreen(1280, 720);
    return *m_renderer;
}

void Display::setTextInput(std::optional<Rect> field) {
    if (!m_window) return;
    if (!field) return SDL_StopTextInput();
    int window_width = 1;
    SDL_GetWindowSize(m_window, &window_width, nullptr);
    // On a high-density screen the frame has more pixels than the window has units. With 1600
    // pixels over 800 units the scale is 0.5, and a field at pixel 300 is reported at 150.
    const float scale = static_cast<float>(window_width) / getFrameSize().width;
    const auto in_window = [scale](float pixels) { return static_cast<int>(pixels * scale); };
    const SDL_Rect area{in_window(field->x), in_window(field->y), in_window(field->width), in_window(field->height)};
    SDL_SetTextInputRect(&area);
    SDL_StartTextInput();
}

}  // namespace engine
