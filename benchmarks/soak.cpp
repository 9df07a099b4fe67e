// The growth of resident memory, in megabytes, over 200 rounds of lobby -> game -> lobby after the first ten. A round
// is made by taps and draws both scenes in a real window; every tenth also plays a hand. The heap is not trimmed, as
// the player's is not, so the memory after a round wavers by a megabyte or two: the growth is the trend of the memory
// after every tenth round, the middle of the slopes between any two of them. The figure fails unless the live objects,
// the threads and the descriptors are back where they were.
#include <unistd.h>

#include <thread>
#include <vector>

#include "bench.h"
#include "core/store/ids.h"
#include "engine/base/text.h"
#include "harness/client.h"
#include "harness/usage.h"

namespace {

using namespace bench;

constexpr int first_rounds = 10, rounds = 200, rounds_to_a_hand = 10, rounds_to_a_sample = 10;

struct Holdings {
    double megabytes;
    std::string counts;
};

void play_hand(Client& client) {
    client.tap("twenty_one/btn_ready.png");
    client.tap("twenty_one/btn_stand.png");
    client.waits_for("twenty_one/btn_ready.png");
}

void make_round(Client& client, int round) {
    client.takes_seat();
    if (round % rounds_to_a_hand == 0) play_hand(client);
    client.show_frame();
    client.tap("btn_leave.png");
    client.reaches_scene(hall::scene_id::lobby);
    client.player().waits(0.5);
    client.waits_for_replies();
    client.show_frame();
}

// Once the lobby's hints have gone, and the thread of the room's connection has had the time to end.
Holdings holdings_at_rest(Client& client) {
    client.player().waits(60);
    client.waits_for_replies();
    client.show_frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Holdings holdings{resident_megabytes(getpid()),
                      engine::format("%zu objects, %ld threads and %ld descriptors", engine::Ref::liveCount(),
                                     own_threads(), own_descriptors())};
    detail("%.2f MB, %s", holdings.megabytes, holdings.counts.c_str());
    return holdings;
}

bench::Reading measure() {
    Client client;
    client.opens_room_list();
    for (int round = 1; round <= first_rounds; ++round) make_round(client, round);
    const auto before = holdings_at_rest(client);
    std::vector<double> megabytes;
    for (int round = 1; round <= rounds; ++round) {
        make_round(client, round);
        if (round % rounds_to_a_sample == 0) megabytes.push_back(resident_megabytes(getpid()));
    }
    const auto after = holdings_at_rest(client);
    require(after.counts == before.counts, before.counts + " have become " + after.counts);

    std::vector<double> slopes;
    std::string samples;
    for (std::size_t i = 0; i < megabytes.size(); ++i) {
        samples += engine::format(" %.1f", megabytes[i]);
        for (std::size_t j = i + 1; j < megabytes.size(); ++j) {
            slopes.push_back((megabytes[j] - megabytes[i]) / static_cast<double>(j - i));
        }
    }
    detail("MB after every %d rounds:%s", rounds_to_a_sample, samples.c_str());
    return reading(slopes) * static_cast<double>(megabytes.size());
}

const Figure figure{"soak", 2, measure};

}  // namespace
