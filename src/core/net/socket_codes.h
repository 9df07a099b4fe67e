// How a connection attempt and a connection end. Screens show these numbers to the player.
#pragma once

namespace hall {

namespace connect_code {
enum : int { connected = 0, unresolved = 1, no_socket = 2, refused = 3, exceptional = 4 };
}

// Any other close code is the system error number of a failed send.
namespace close_code {
enum : int {
    heartbeat_lost = 2,
    wait_failed = 5,
    read_failed = 6,  // also: the peer closed, or a packet failed its check
    no_answer = 7,    // an awaited answer did not come in time; no send fails with this system error
};
}

}  // namespace hall
