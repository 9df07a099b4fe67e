// What a frame of the standing lobby costs, in per cent of 1/60 s: the whole process's processor time, every thread
// and the rasteriser's too, for the timers, the connections, the animations, the walk of the tree, the drawing of what
// changed and the present, in a real window on the player's renderer. Each second gives the mean of its frames, and
// the middle second counts. A frame must not take more than its interval of one core.
#include "bench.h"
#include "harness/paced_frames.h"

namespace {

using namespace bench;

bench::Reading measure() {
    Client client;
    std::vector<double> shares;
    for (int second = 0; second < 7; ++second) {
        const FrameCost cost = paced_frames(client, 1, false);
        detail("%.3f ms a frame; %d of %d frames drawn in parts, %d whole", cost.cpu_seconds * 1000 / cost.frames,
               cost.drawn_in_parts, cost.frames, cost.drawn_whole);
        shares.push_back(cost.cpu_seconds / (cost.frames * frame_seconds));
    }
    client.waits_for("logo_101.png");
    const auto picture = engine::Director::instance().screenshot();
    require(picture.at(picture.width / 2, picture.height / 2) != 0xff000000, "the lobby is not drawn");
    return reading(shares) * 100;
}

const Figure figure{"lobby_frame", 100, measure};

}  // namespace
