// A new player's logon as a guest, in build/hall from an empty data folder, against a bare client of the protocol
// making the same round trips to the same sandbox. Counted are the time from the first frame until the logon's choices
// are shown, and from the tap on the guest's button until the lobby's first frame has been presented, in a real window
// and in real time; the time that the buttons take to fly in is the player's. The middle of several pairs counts.
#include "bench.h"
#include "harness/bare_logon.h"
#include "harness/program.h"
#include "support/test_host.h"

namespace {

using namespace bench;

bench::Reading measure() {
    const Installation installation;
    BareLogon bare(installation);
    const auto through_the_hall = [&] {
        const test::TempFolder data;
        installation.make_fresh_data(data.path());
        auto hall = Program::hall(installation, data.path());
        const double first_frame = hall.seconds_to(milestone::first_frame);
        const double choices = hall.seconds_to(milestone::choices), tap = hall.seconds_to(milestone::guest_tap);
        const double lobby = hall.seconds_to(milestone::lobby);
        detail("the hall: %.0f ms to the choices, %.0f ms from the tap to the lobby", (choices - first_frame) * 1000,
               (lobby - tap) * 1000);
        return choices - first_frame + lobby - tap;
    };
    const auto bare_client = [&] {
        const auto times = bare.as_new_guest();
        detail("the bare client: %.0f ms and %.0f ms", times.to_choices * 1000, times.to_lobby * 1000);
        return times.to_choices + times.to_lobby;
    };
    return ratio_of(through_the_hall, bare_client, 11, {"through the hall", "by the bare client"});
}

const Figure figure{"logon", 1.3, measure};

}  // namespace
