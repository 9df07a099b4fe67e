// The one way to start a part of SDL.
#pragma once

#include <cstdint>

namespace engine {

// SDL_InitSubSystem, except that SIGINT and SIGTERM stay the process's own. SDL would turn them into a quit event,
// which only a window loop reads; a program that has one asks for that by setting SDL_HINT_NO_SIGNAL_HANDLERS to "0".
bool start_sdl_subsystem(std::uint32_t flags);

}  // namespace engine
