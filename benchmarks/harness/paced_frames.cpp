/*
 * Plays a client's frames on a fixed schedule and sets against them the processor time that the
 * whole process used meanwhile. One function runs a single stretch, drawn whole or in parts, and
 * tallies what the renderer reports of each frame. The other calls it a second at a time in both
 * settings and makes one ratio of each pair of seconds.
 */
#include "harness/paced_frames.h"

#include <array>
#include <chrono>
#include <ctime>
#include <thread>

#include "bench.h"

#include "engine/app/display.h"
#include "engine/render/renderer.h"

namespace bench {

namespace {

double process_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

FrameCost paced_frames(Client& client, double seconds, bool whole) {
    auto& renderer = engine::Display::instance().renderer();
    renderer.setDrawsWhole(whole);
    FrameCost cost;
    const double start = process_seconds();
    auto next = std::chrono::steady_clock::now();
    for (; cost.frames < static_cast<int>(seconds / frame_seconds); ++cost.frames) {
        // The step is added to the last due time, not to the current one, so a late frame shortens
        // the next sleep instead of shifting the whole schedule.
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(frame_seconds));
        client.update_and_draw();
        client.present();
        const double share = renderer.lastDrawnShare();
        cost.drawn_share += share;
        cost.drawn_whole += share >= 1;
        // A share of 0 enters neither count, which is how frames that drew nothing are found later
        // by subtraction.
        cost.drawn_in_parts += share > 0 && share < 1;
        std::this_thread::sleep_until(next);
    }
    cost.cpu_seconds = process_seconds() - start;
    // The renderer belongs to the display and outlives this call, so the setting must not leak
    // into later frames.
    renderer.setDrawsWhole(false);
    return cost;
}

Reading parts_against_whole(Client& client, double seconds) {
    FrameCost parts, whole;
    std::vector<double> ratios;
    // The first second of each only warms the caches.
    paced_frames(client, 1, false);
    paced_frames(client, 1, true);
    for (int second = 0; second < static_cast<int>(seconds); ++second) {
        std::array<double, 2> pair{};
        // Second 0 runs whole then parts, second 1 parts then whole, so neither setting always
        // goes first.
        for (const bool is_whole : {second % 2 == 0, second % 2 != 0}) {
            const FrameCost slice = paced_frames(client, 1, is_whole);
            pair[is_whole ? 1 : 0] = slice.cpu_seconds / slice.frames;
            FrameCost& total = is_whole ? whole : parts;
            total.cpu_seconds += slice.cpu_seconds;
            total.frames += slice.frames;
            total.drawn_in_parts += slice.drawn_in_parts;
            total.drawn_whole += slice.drawn_whole;
            total.drawn_share += slice.drawn_share;
        }
        ratios.push_back(pair[0] / pair[1]);
    }
    for (const auto& [name, cost] : {std::pair("in parts", parts), std::pair("whole", whole)}) {
        detail(
            "%-8s %5.1f %% of a core; of %d frames %d drawn in parts, %d whole, %d not at all; %.1f %% of the "
            "pixels drawn a frame",
            name, cost.cpu_seconds / seconds * 100, cost.frames, cost.drawn_in_parts, cost.drawn_whole,
            cost.frames - cost.drawn_in_parts - cost.drawn_whole, cost.drawn_share / cost.frames * 100);
    }
    require(whole.drawn_whole == whole.frames, "a frame drawn whole was not");
    return reading(ratios);
}

}  // namespace bench
