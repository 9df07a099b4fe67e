// What the memory figures share: the resident megabytes of the real application in this process, in the lobby and at a
// table, each steady after two seconds at rest and at its peak since the step before, against those of a program that
// has only cleared such a window for as long.
#pragma once

#include <unistd.h>

#include <thread>

#include "bench.h"
#include "harness/client.h"
#include "harness/program.h"
#include "harness/usage.h"

namespace bench {

struct MemoryUse {
    double lobby = 0, lobby_peak = 0, table = 0, table_peak = 0, bare = 0, bare_peak = 0;
};

inline void rests(Client& client, double seconds) {
    for (int frame = 0; frame < seconds / frame_seconds; ++frame) {
        const auto next = std::chrono::steady_clock::now() + std::chrono::duration<double>(frame_seconds);
        client.show_frame();
        std::this_thread::sleep_until(next);
    }
}

inline MemoryUse measure_memory_use() {
    constexpr double rest_seconds = 2;
    MemoryUse use;
    {
        auto bare = Program::bare_window();
        bare.seconds_to(milestone::first_frame);
        std::this_thread::sleep_for(std::chrono::duration<double>(rest_seconds));
        use.bare = resident_megabytes(bare.id());
        use.bare_peak = peak_megabytes(bare.id());
    }
    Client client;
    rests(client, rest_seconds);
    use.lobby = resident_megabytes(getpid());
    use.lobby_peak = peak_megabytes(getpid());

    forget_peak();
    client.opens_room_list();
    client.takes_seat();
    client.tap("twenty_one/btn_ready.png");
    client.tap("twenty_one/btn_stand.png");
    client.waits_for("twenty_one/btn_ready.png");
    rests(client, rest_seconds);
    use.table = resident_megabytes(getpid());
    use.table_peak = peak_megabytes(getpid());
    detail("the lobby %.1f MB, at most %.1f; a table %.1f MB, at most %.1f; the bare window %.1f MB, at most %.1f",
           use.lobby, use.lobby_peak, use.table, use.table_peak, use.bare, use.bare_peak);
    return use;
}

}  // namespace bench
