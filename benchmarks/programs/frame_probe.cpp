// Preloaded into build/hall, so that the program that is measured is the one that is shipped. It tells when the first
// frame and the lobby's first frame have been presented, and on the way the logon's choices; it taps the guest's button
// as a player would, through the window's events, once that has come to rest. A black frame does not count.
//
// A frame is presented whole by SDL_RenderPresent, or in parts by copying rectangles of the back buffer to the window:
// then the first copy after the renderer's commands were flushed presents it.
#include <SDL.h>
#include <dlfcn.h>

#include <string_view>
#include <utility>

#include "engine/app/director.h"
#include "engine/scene/node.h"
#include "lobby/home/scene_room.h"
#include "lobby/logon/logon_progress.h"
#include "milestone.h"

namespace {

namespace milestone = bench::milestone;
using engine::Node;

constexpr auto guest_button = "btn_tourist.png";

bool has_picture(SDL_Renderer* renderer) {
    const SDL_Rect middle{640, 360, 1, 1};
    Uint32 pixel = 0;
    SDL_RenderReadPixels(renderer, &middle, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
    return (pixel & 0xffffff) != 0;
}

Node* running_scene() { return engine::Director::instance().getRunningScene(); }

bool is_in_lobby() { return dynamic_cast<hall::scene_room*>(running_scene()); }

// The first shown node below `node` that `wanted` picks.
template <class Wanted>
Node* find_shown(Node* node, const Wanted& wanted) {
    if (!node || !node->isVisible()) return nullptr;
    if (wanted(node)) return node;
    for (Node* child : node->getChildren()) {
        if (Node* found = find_shown(child, wanted)) return found;
    }
    return nullptr;
}

template <class Wanted>
Node* find_anywhere(Node* node, const Wanted& wanted) {
    if (!node) return nullptr;
    if (wanted(node)) return node;
    for (Node* child : node->getChildren()) {
        if (Node* found = find_anywhere(child, wanted)) return found;
    }
    return nullptr;
}

// Once the bar has gone, the choices are there, though they may still be flying in.
bool shows_choices() {
    const auto is_progress = [](Node* node) { return dynamic_cast<hall::logon_progress*>(node) != nullptr; };
    const Node* progress = find_anywhere(running_scene(), is_progress);
    return progress && !progress->isVisible();
}

// The guest's button when it has stood still since the last frame.
std::optional<engine::Point> guest_button_at_rest() {
    static engine::Rect last;
    const Node* button =
        find_shown(running_scene(), [](Node* node) { return node->shownPicture().ends_with(guest_button); });
    const auto bounds = button ? button->getWorldBounds() : engine::Rect();
    const bool at_rest = bounds.width > 0 && bounds == last;
    last = bounds;
    if (!at_rest) return {};
    return bounds.centre();
}

void tap(engine::Point point) {
    const auto pixel = engine::Director::instance().toPixel(point);
    for (const auto type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.button = {.type = type,
                        .button = SDL_BUTTON_LEFT,
                        .state = Uint8(type == SDL_MOUSEBUTTONDOWN),
                        .clicks = 1,
                        .x = int(pixel.x),
                        .y = int(pixel.y)};
        SDL_PushEvent(&event);
    }
}

bool first_told = false, choices_told = false, tapped = false, lobby_told = false;

// Once a frame has been presented, with what it shows.
void presented(bool pictured) {
    if (!pictured) return;
    if (!first_told) {
        first_told = true;
        return milestone::tell(milestone::first_frame);
    }
    if (is_in_lobby()) {
        lobby_told = true;
        return milestone::tell(milestone::lobby);
    }
    if (!choices_told && shows_choices()) {
        choices_told = true;
        milestone::tell(milestone::choices);
    }
    if (choices_told && !tapped) {
        if (const auto place = guest_button_at_rest()) {
            tapped = true;
            tap(*place);
            milestone::tell(milestone::guest_tap);
        }
    }
}

template <class Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

SDL_Renderer* window_renderer = nullptr;
bool flushed = false;

using CopySubBuffer = void (*)(void*, unsigned long, int, int, int, int);
CopySubBuffer copy_sub_buffer = nullptr;

void copies_sub_buffer(void* display, unsigned long drawable, int x, int y, int width, int height) {
    copy_sub_buffer(display, drawable, x, y, width, height);
    if (std::exchange(flushed, false) && window_renderer && !lobby_told) presented(has_picture(window_renderer));
}

}  // namespace

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
    static const auto create = next<SDL_Renderer* (*)(SDL_Window*, int, Uint32)>("SDL_CreateRenderer");
    return window_renderer = create(window, index, flags);
}

int SDL_RenderFlush(SDL_Renderer* renderer) {
    static const auto flush = next<int (*)(SDL_Renderer*)>("SDL_RenderFlush");
    flushed = renderer == window_renderer;
    return flush(renderer);
}

void* SDL_GL_GetProcAddress(const char* name) {
    static const auto get = next<void* (*)(const char*)>("SDL_GL_GetProcAddress");
    void* found = get(name);
    if (!found || std::string_view(name) != "glXCopySubBufferMESA") return found;
    copy_sub_buffer = reinterpret_cast<CopySubBuffer>(found);
    return reinterpret_cast<void*>(copies_sub_buffer);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static const auto present = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    const bool pictured = !lobby_told && has_picture(renderer);
    present(renderer);
    presented(pictured);
}
