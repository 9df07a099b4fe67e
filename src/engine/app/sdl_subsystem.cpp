/*
 * Sets the signal hint at default priority, so a value the program set itself wins, then starts
 * the subsystem.
 */
#include "engine/app/sdl_subsystem.h"

#include <SDL.h>

namespace engine {

bool start_sdl_subsystem(std::uint32_t flags) {
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_DEFAULT);
    return SDL_InitSubSystem(flags) == 0;
}

}  // namespace engine
