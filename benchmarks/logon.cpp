// From build/hall's first frame until the lobby's first frame has been presented, with a saved account and current
// archives, in a real window and in real time; the middle of several starts counts. Against it stand only the waits
// that the protocol imposes: the logon scene connects after 0.1 s, and a connection yields one event every 0.01 s.
#include "bench.h"
#include "harness/program.h"

namespace {

using namespace bench;

// The connect; then archives done, versions, logon mask, accepted, module mask, game groups and pay mask.
constexpr int events = 8;
constexpr double imposed_seconds = 0.1 + events * 0.01;

double measure() {
    const Installation installation;
    const auto log_on = [&] {
        auto hall = Program::hall(installation);
        const double first_frame = hall.seconds_to(milestone::first_frame);
        return hall.seconds_to(milestone::lobby) - first_frame;
    };
    return ratio_of(
        log_on, [] { return imposed_seconds; }, 15);
}

const Figure figure{"logon", 1.3, measure};

}  // namespace
