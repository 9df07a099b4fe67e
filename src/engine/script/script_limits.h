// The bounds of a script state's time and memory.
#pragma once

#include <cstddef>

namespace engine {

// How far the code of one state may go. Past either bound the state stops: see docs/scripting.md.
struct ScriptLimits {
    // What one call from the program may run, and what the calls may run ahead of the hall's own share of the time.
    double call_seconds = 5;
    // What the state may hold. Twice as much is refused: once a doubling string has passed the cap, it is stopped at
    // the next instruction, with its traceback.
    std::size_t bytes = std::size_t{128} << 20;
    // What the objects that it makes or touches may hold natively, as ScriptBudget estimates it.
    std::size_t native_bytes = std::size_t{256} << 20;
};

}  // namespace engine
