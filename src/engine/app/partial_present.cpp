#include "engine/app/partial_present.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace engine {

namespace {

// A graphics library that rasterises on the processor copies every presented pixel into the window by hand, and a
// whole frame of that costs more than drawing what changed. A graphics card presents whole frames for next to nothing.
bool rasterises_on_processor() {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned gl_renderer = 0x1F01;
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = get_string ? reinterpret_cast<const char*>(get_string(gl_renderer)) : nullptr;
    if (!name) return false;
    constexpr std::array software{"llvmpipe", "softpipe", "Software Rasterizer"};
    return std::ranges::any_of(software, [name](const char* kind) { return std::strstr(name, kind) != nullptr; });
}

#if defined(SDL_VIDEO_DRIVER_X11)

bool names_extension(const char* extensions, std::string_view wanted) {
    for (std::string_view rest = extensions ? extensions : ""; !rest.empty();) {
        const auto end = rest.find(' ');
        if (rest.substr(0, end) == wanted) return true;
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return false;
}

// The back buffer, which is never swapped, is the picture that persists; a rectangle of it is copied to the window.
PartialPresent copies_sub_buffer(SDL_Window* window) {
    SDL_SysWMinfo system{};
    SDL_VERSION(&system.version);
    if (!SDL_GetWindowWMInfo(window, &system) || system.subsystem != SDL_SYSWM_X11) return {};
    ::Display* display = system.info.x11.display;
    const ::Window drawable = system.info.x11.window;
    using QueryExtensions = const char* (*)(::Display*, int);
    using CopySubBuffer = void (*)(::Display*, ::Window, int, int, int, int);
    const auto query = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    const auto copy = reinterpret_cast<CopySubBuffer>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    if (!query || !copy || !names_extension(query(display, DefaultScreen(display)), "GLX_MESA_copy_sub_buffer")) {
        return {};
    }
    return [window, display, drawable, copy](const std::vector<Rect>& rects) {
        int height = 0;
        SDL_GL_GetDrawableSize(window, nullptr, &height);
        for (const Rect& rect : rects) {
            // The graphics library counts from the bottom left.
            const int x = static_cast<int>(rect.x), width = static_cast<int>(rect.width),
                      tall = static_cast<int>(rect.height), bottom = height - static_cast<int>(rect.y) - tall;
            if (width > 0 && tall > 0) copy(display, drawable, x, bottom, width, tall);
        }
    };
}

#else

PartialPresent copies_sub_buffer(SDL_Window*) { return {}; }

#endif

}  // namespace

PartialPresent partial_present_for(SDL_Window* window, SDL_Renderer* device) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(device, &info) != 0 || std::string_view(info.name) != "opengl") return {};
    if (!rasterises_on_processor()) return {};
    return copies_sub_buffer(window);
}

}  // namespace engine
