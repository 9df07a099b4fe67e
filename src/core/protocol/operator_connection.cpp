/*
 * Supplies sockets with the cipher by pointer and with the address through a function, which reads
 * the setting anew at each call.
 */
#include "core/protocol/operator_connection.h"

#include "core/store/global_data.h"
#include "core/store/operator_settings.h"

namespace hall {

game_socket_inputs operator_connection() {
    return {.cipher = &get_operator_settings().cipher,
            .own_address = [] { return get_share_global_data()->get_config_value("ip", ""); }};
}

}  // namespace hall
