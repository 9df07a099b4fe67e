// Frames at the window loop's pace, and what they cost the whole process: every thread counts, the rasteriser's too.
#pragma once

#include "bench.h"
#include "harness/client.h"

namespace bench {

struct FrameCost {
    double cpu_seconds = 0;
    int frames = 0, drawn_in_parts = 0, drawn_whole = 0;  // the rest drew nothing
    double drawn_share = 0;                               // summed over the frames
};

// One frame interval after another for `seconds`, each updated, drawn and presented, drawn whole or in parts.
FrameCost paced_frames(Client& client, double seconds, bool whole);

// The processor time of frames drawn in parts over that of frames drawn whole, `seconds` of each, in alternate
// seconds so that both meet the same load; each second of one against the next of the other.
Reading parts_against_whole(Client& client, double seconds);

}  // namespace bench
