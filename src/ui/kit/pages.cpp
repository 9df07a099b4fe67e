#include "ui/kit/pages.h"

#include "core/store/global_data.h"
#include "core/tools/tools.h"

namespace hall {

void open_customer_service() {
    const auto address = get_share_global_data()->get_feedback_address();
    if (!address.empty()) class_tools::open_url(address);
}

void open_update_page() {
    const auto& address = get_share_global_data()->get_update_address();
    if (!address.empty()) class_tools::show_url(address);
}

}  // namespace hall
