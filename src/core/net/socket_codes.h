// How a connection attempt and a connection end. Screens show these numbers to the player.
#pragma once

namespace hall {

namespace connect_code {
// timed_out: no address answered within the connect's deadline, as from a host that drops what it is sent.
enum : int { connected = 0, unresolved = 1, no_socket = 2, refused = 3, exceptional = 4, timed_out = 5 };
}  // namespace connect_code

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
