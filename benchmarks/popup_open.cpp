// The slowest first opening of any panel, in frames of 1/60 s. Each is opened in an application that was started for
// it, so none of its own pictures or glyphs is cached. Counted, in real time and in a real window, are the call that
// opens it, the whole of the frame that follows, rasterising included, and whatever the further frames take beyond an
// ordinary one, until it has zoomed or slid in and shows its replies. Whichever panel is the slowest is opened again,
// until its middle of five counts.
#include <algorithm>
#include <numeric>

#include "bench.h"
#include "core/store/global_data.h"
#include "engine/io/http_client.h"
#include "harness/client.h"
#include "harness/panels.h"

namespace {

using namespace bench;
using engine::Node;

constexpr int moving_frames = 30, most_frames = 600;
constexpr std::size_t openings_of_the_slowest = 5;

bool is_shown_below(const Node* node, const Panel& panel) {
    if (!node->isVisible()) return false;
    return panel.is_the_panel(node) ||
           std::ranges::any_of(node->getChildren(), [&](const Node* child) { return is_shown_below(child, panel); });
}

bool is_shown(const Panel& panel) { return is_shown_below(engine::Director::instance().getRunningScene(), panel); }

bool is_filled(const Panel& panel) {
    return engine::HttpClient::instance().pendingCount() == 0 &&
           (panel.package == 0 || hall::get_share_global_data()->get_local_game_version(panel.package) > 0);
}

double first_opening(Client& client, const Panel& panel) {
    client.start();
    if (panel.approach) panel.approach(client);
    client.show_frame();
    const auto before = client.player().screen_contents();

    const double first = seconds([&] {
        panel.open();
        client.show_frame();
    });
    std::vector<double> further;
    bool appeared = false;
    for (int frame = 1; frame < moving_frames || !is_filled(panel); ++frame) {
        require(frame < most_frames, panel.name + " is never filled");
        appeared = appeared || (is_shown(panel) && client.player().screen_contents() != before);
        further.push_back(seconds([&] { client.update_and_draw(); }));
        client.present();
    }
    client.waits_for_replies();
    require(appeared, panel.name + " did not open");
    const double ordinary = median(further) * static_cast<double>(further.size());
    const double rest = std::max(0.0, std::accumulate(further.begin(), further.end(), 0.0) - ordinary);
    detail("%5.1f + %4.1f ms  %s", first * 1000, rest * 1000, panel.name.c_str());
    return first + rest;
}

bench::Reading measure() {
    Client client;
    const auto panels = all_panels();
    std::vector<std::vector<double>> times;
    times.reserve(panels.size());

    for (const auto& panel : panels) times.push_back({first_opening(client, panel)});
    for (;;) {
        const auto slowest = std::ranges::max_element(times, {}, median);
        if (slowest->size() == openings_of_the_slowest) {
            detail("the slowest: %s, %.1f ms in the middle of %zu openings",
                   panels[slowest - times.begin()].name.c_str(), median(*slowest) * 1000, slowest->size());
            return reading(*slowest) / frame_seconds;
        }
        slowest->push_back(first_opening(client, panels[slowest - times.begin()]));
    }
}

const Figure figure{"popup_open", 4, measure};

}  // namespace
