// What the hall costs on a screen against the least that a window can cost: a bare SDL program, in a process of its
// own, on the same display and renderer, drawing the frames that it is asked for as programs/bare_window.cpp says.
#pragma once

#include "bench.h"
#include "harness/client.h"
#include "harness/program.h"

namespace bench {

class Floor {
public:
    // "still" or "blended". Start it before the client, which has threads that a fork would not survive.
    explicit Floor(const std::string& way);

    // The processor time of a frame of it, every thread of its process counted, over 60 frames at 60 a second.
    double frame_seconds_of_a_slice();

private:
    Program m_program;
};

// The processor time of the hall's frames, drawn in parts, over that of the floor's, a second of one against a
// second of the other, `pairs` times, the first of each pair in turn.
Reading against_floor(Client& client, Floor& floor, int pairs = 10);

}  // namespace bench
