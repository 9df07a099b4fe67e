// The operator's web pages that several screens lead to. One that has no address is not opened.
#pragma once

namespace hall {

void open_customer_service();
// Where a new client is fetched.
void open_update_page();

}  // namespace hall
