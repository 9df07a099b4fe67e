// The whole process in the lobby with the luck wheel open, its rays turning over the dimmed lobby, against a bare
// window that blends one picture of its size a frame: the screen should cost about one redraw of the window.
#include "account/events/ui_luck_wheel.h"
#include "bench.h"
#include "harness/floor.h"

namespace {

using namespace bench;

bench::Reading measure() {
    Floor floor("blended");
    Client client;
    hall::UILuckWheel::ShowUILuckWheel(true);
    client.waits_for("event/btn_spin.png");
    client.player().waits(2);
    return against_floor(client, floor);
}

const Figure figure{"wheel_screen", 1.5, measure};

}  // namespace
