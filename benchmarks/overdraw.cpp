// Pixels drawn for each pixel that changed, on the three screens that a player first meets: the logon, the standing
// lobby and the lobby with the luck wheel open. Drawn are the pixels that the renderer has the device fill or blend,
// as often as it does; changed are those whose colour differs from the frame before. A frame drawn only where it
// changed, each pixel once, reads 1. The worst screen counts; each screen's middle of several slices of frames.
#include <algorithm>

#include "account/events/ui_luck_wheel.h"
#include "bench.h"
#include "engine/app/display.h"
#include "engine/render/renderer.h"
#include "harness/client.h"

namespace {

using namespace bench;

constexpr int slices = 9, frames_a_slice = 20;

double changed_pixels(const engine::Image& before, const engine::Image& after) {
    require(before.pixels.size() == after.pixels.size(), "the frame changed its size");
    double changed = 0;
    for (std::size_t i = 0; i < after.pixels.size(); ++i) changed += before.pixels[i] != after.pixels[i] ? 1 : 0;
    return changed;
}

Reading overdraw_of(Client& client, const char* screen) {
    auto& renderer = engine::Display::instance().renderer();
    client.update_and_draw();
    engine::Image last = renderer.readFrame();
    client.present();
    std::vector<double> ratios;
    double all_drawn = 0, all_changed = 0;
    for (int slice = 0; slice < slices; ++slice) {
        double drawn = 0, changed = 0;
        for (int frame = 0; frame < frames_a_slice; ++frame) {
            client.update_and_draw();
            drawn += renderer.lastDrawnPixels();
            engine::Image now = renderer.readFrame();
            changed += changed_pixels(last, now);
            last = std::move(now);
            client.present();
        }
        require(changed > 0, std::string(screen) + " does not change");
        ratios.push_back(drawn / changed);
        all_drawn += drawn, all_changed += changed;
    }
    const double frame_pixels = static_cast<double>(last.pixels.size()) * slices * frames_a_slice;
    detail("%-11s %5.1f %% of the pixels changed a frame, %6.1f %% drawn: %.2f drawn for each", screen,
           all_changed / frame_pixels * 100, all_drawn / frame_pixels * 100, all_drawn / all_changed);
    return reading(ratios);
}

bench::Reading measure() {
    std::vector<Reading> screens;
    {
        Client client(Client::Screen::logon);
        screens.push_back(overdraw_of(client, "the logon"));
    }
    Client client;
    screens.push_back(overdraw_of(client, "the lobby"));
    hall::UILuckWheel::ShowUILuckWheel(true);
    client.waits_for("event/btn_spin.png");
    client.player().waits(2);
    screens.push_back(overdraw_of(client, "the wheel"));
    return *std::ranges::max_element(screens, {}, &Reading::value);
}

const Figure figure{"overdraw", 1.5, measure};

}  // namespace
