// The whole process in the standing lobby, drawing only what changes, against the same client drawing every frame
// whole: the lobby's lights and pulses change a few per cent of the pixels.
#include "bench.h"
#include "harness/paced_frames.h"

namespace {

using namespace bench;

bench::Reading measure() {
    Client client;
    return parts_against_whole(client, 10);
}

const Figure figure{"idle_lobby", 0.15, measure};

}  // namespace
