/*
 * Compares the processor time per frame of the hall with that of a bare window, slice against
 * slice in alternating order, and reduces the ratios with reading().
 */
#include "harness/floor.h"

#include <csignal>
#include <sstream>

#include "harness/paced_frames.h"

namespace bench {

Floor::Floor(const std::string& way) : m_program(Program::bare_window(way)) {
    // Waits for its first frame, so that no slice is asked for while it is still starting.
    m_program.seconds_to(milestone::first_frame);
}

double Floor::frame_seconds_of_a_slice() {
    require(kill(m_program.id(), SIGUSR1) == 0, "the bare window has gone");
    // The reply is one line: "slice 0.12 60" would mean 0.12 s for 60 frames, 0.002 s each.
    std::istringstream line(m_program.next_line());
    std::string word;
    double seconds = 0;
    int frames = 0;
    require(static_cast<bool>(line >> word >> seconds >> frames) && word == "slice" && frames > 0,
            "the bare window did not draw");
    return seconds / frames;
}

Reading against_floor(Client& client, Floor& floor, int pairs) {
    const auto hall = [&] {
        const FrameCost cost = paced_frames(client, 1, false);
        return cost.cpu_seconds / cost.frames;
    };
    // The first of each only warms the caches.
    hall();
    floor.frame_seconds_of_a_slice();
    std::vector<double> ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        const bool hall_first = pair % 2 == 0;
        const double first = hall_first ? hall() : floor.frame_seconds_of_a_slice();
        const double second = hall_first ? floor.frame_seconds_of_a_slice() : hall();
        // Assigns the two times to their sides again, whichever ran first.
        const double ours = hall_first ? first : second, bare = hall_first ? second : first;
        detail("%6.2f ms a frame of the hall against %6.2f ms of the bare window", ours * 1000, bare * 1000);
        ratios.push_back(ours / bare);
    }
    return reading(ratios);
}

}  // namespace bench
