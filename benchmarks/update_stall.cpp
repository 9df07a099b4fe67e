// The longest frame while a game is installed from nothing, in frame intervals of 1/60 s: the lobby in a real window,
// with the game update popup showing the progress, at 60 frames a second, rasterising and present included. So that
// the machine's load does not count, an ordinary frame of the same install stands for one interval, and the longest
// counts by how much it exceeds that. The frame that opens the popup belongs to popup_open and is left out; the frames
// that follow the result, where the popup closes and the lobby is drawn again, count. The middle of five installs
// counts.
#include <algorithm>
#include <filesystem>
#include <thread>

#include "account/update/ui_game_update.h"
#include "bench.h"
#include "core/store/global_data.h"
#include "engine/base/text.h"
#include "harness/client.h"
#include "script_package.h"

namespace {

using namespace bench;

constexpr int installs = 5, most_frames = 60 * 60, frames_after = 30;

double longest_frame(Client& client) {
    std::filesystem::remove_all(hall::class_global_data::get_game_install_path(script_package));
    std::optional<int> result;
    hall::UIGameUpdate::ShowUpdate(script_package, [&](int code) { result = code; });
    client.show_frame();

    std::vector<double> frames;
    std::vector<std::string> parts;
    for (int since_result = 0; since_result < frames_after;) {
        require(frames.size() < most_frames, "the update never ends");
        const auto next = std::chrono::steady_clock::now() + std::chrono::duration<double>(frame_seconds);
        const double update = seconds([&] { client.player().waits(frame_seconds); });
        const double draw = seconds([] { engine::Director::instance().draw(); });
        const double present = seconds([&] { client.present(); });
        frames.push_back(update + draw + present);
        parts.push_back(engine::format("%.1f ms updating, %.1f drawing, %.1f presenting", update * 1000, draw * 1000,
                                       present * 1000));
        std::this_thread::sleep_until(next);
        if (result) ++since_result;
    }
    require(result == 0, "the update failed");
    const auto longest = std::ranges::max_element(frames);
    const double ordinary = median(frames);
    detail("%zu frames, %.1f ms in the middle; the longest, %td: %s", frames.size(), ordinary * 1000,
           longest - frames.begin(), parts[longest - frames.begin()].c_str());
    return frame_seconds + *longest - ordinary;
}

bench::Reading measure() {
    Client client;
    test::PackageServer server;
    publish_signed_scripts(server);
    std::vector<double> longest;
    longest.reserve(installs);
    for (int install = 0; install < installs; ++install) longest.push_back(longest_frame(client));
    return reading(longest) / frame_seconds;
}

const Figure figure{"update_stall", 2, measure};

}  // namespace
