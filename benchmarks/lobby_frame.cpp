// Our own work in one frame of the lobby, in per cent of 1/60 s: the main thread's processor time for the timers, the
// connections, the animations and the walk of the tree that hands every picture and glyph to SDL. The frames are paced
// and presented in a real window, so they meet the caches as the rasteriser leaves them, but presenting is not counted.
// Each second gives the mean of its frames, and the middle second counts.
#include <thread>

#include "bench.h"
#include "harness/client.h"

namespace {

using namespace bench;

double share_of_one_second(Client& client) {
    double spent = 0;
    for (int frame = 0; frame < 60; ++frame) {
        const auto next = std::chrono::steady_clock::now() + std::chrono::duration<double>(frame_seconds);
        spent += cpu_seconds([&] { client.update_and_draw(); });
        client.present();
        std::this_thread::sleep_until(next);
    }
    detail("%.3f ms a frame", spent * 1000 / 60);
    return spent;
}

double measure() {
    Client client;
    std::vector<double> shares;
    for (int second = 0; second < 7; ++second) shares.push_back(share_of_one_second(client));
    client.waits_for("logo_101.png");
    const auto picture = engine::Director::instance().screenshot();
    require(picture.at(picture.width / 2, picture.height / 2) != 0xff000000, "the lobby is not drawn");
    return median(shares) * 100;
}

const Figure figure{"lobby_frame", 3, measure};

}  // namespace
