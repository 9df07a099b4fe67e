// What every connection to the operator's servers is made with.
#pragma once

#include "core/net/game_socket.h"

namespace hall {

// The operator's cipher, and the device's address as the setting "ip" holds it.
game_socket_inputs operator_connection();

}  // namespace hall
