// The whole process on a new device's logon screen, its choices shown and the figure and its halos turning, against a
// bare window that blends one picture of its size a frame: the screen should cost about one redraw of the window.
#include "bench.h"
#include "harness/floor.h"

namespace {

using namespace bench;

bench::Reading measure() {
    Floor floor("blended");
    Client client(Client::Screen::logon);
    return against_floor(client, floor);
}

const Figure figure{"logon_screen", 1.5, measure};

}  // namespace
