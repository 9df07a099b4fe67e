// From the start of build/hall's process until its first frame, with the logon screen on it, has been presented,
// against the same for a program that only opens such a window and clears it. In pairs; the middle one counts.
#include "bench.h"
#include "harness/program.h"

namespace {

using namespace bench;

bench::Reading measure() {
    const Installation installation;
    return ratio_of([&] { return Program::hall(installation).seconds_to(milestone::first_frame); },
                    [] { return Program::bare_window().seconds_to(milestone::first_frame); }, 15,
                    {"to build/hall's first frame", "to the bare window's"});
}

const Figure figure{"first_frame", 2, measure};

}  // namespace
