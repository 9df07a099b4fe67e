// The resident megabytes of build/hall, two seconds after it has shown the lobby, less those of a program that has only
// cleared such a window for as long. The middle of three pairs counts.
#include <thread>

#include "bench.h"
#include "harness/program.h"
#include "harness/usage.h"

namespace {

using namespace bench;

double megabytes_at_rest(Program program, const char* milestone) {
    program.seconds_to(milestone);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    return resident_megabytes(program.id());
}

double measure() {
    const Installation installation;
    std::vector<double> differences;
    for (int pair = 0; pair < 3; ++pair) {
        const double hall = megabytes_at_rest(Program::hall(installation), milestone::lobby);
        const double bare = megabytes_at_rest(Program::bare_window(), milestone::first_frame);
        detail("%.1f MB against %.1f MB", hall, bare);
        differences.push_back(hall - bare);
    }
    return median(differences);
}

const Figure figure{"memory", 60, measure};

}  // namespace
