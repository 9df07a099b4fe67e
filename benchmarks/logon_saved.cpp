// A returning player's logon with a saved account and current archives: from build/hall's first frame until the
// lobby's first frame has been presented, in a real window and in real time, against a bare client of the protocol
// making the same round trips to the same sandbox. The middle of several pairs counts.
#include "bench.h"
#include "harness/bare_logon.h"
#include "harness/program.h"

namespace {

using namespace bench;

bench::Reading measure() {
    const Installation installation;
    // The first start fetches the archives, which a returning player has.
    Program::hall(installation).seconds_to(milestone::lobby);
    BareLogon bare(installation);
    const auto through_the_hall = [&] {
        auto hall = Program::hall(installation);
        const double first_frame = hall.seconds_to(milestone::first_frame);
        return hall.seconds_to(milestone::lobby) - first_frame;
    };
    const auto bare_client = [&] {
        const auto times = bare.with_saved_account();
        detail("the bare client: %.0f ms until ready, %.0f ms logging on", times.to_choices * 1000,
               times.to_lobby * 1000);
        return times.to_choices + times.to_lobby;
    };
    return ratio_of(through_the_hall, bare_client, 11, {"through the hall", "by the bare client"});
}

const Figure figure{"logon_saved", 1.3, measure};

}  // namespace
