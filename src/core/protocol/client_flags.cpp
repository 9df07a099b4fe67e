#include "core/protocol/client_flags.h"

#include "core/store/global_data.h"
#include "core/tools/tools.h"

namespace hall {

std::uint32_t client_flags() {
    return (class_tools::bool_install_plugin() ? client_flag::plugin : 0) |
           (get_share_global_data()->is_full_version() ? client_flag::full_version : 0);
}

}  // namespace hall
