// The operator's entry service, whose SQL statements adjust the local database: the login server's address above all.
#pragma once

namespace hall {

// Nothing waits for the reply, and no failure is shown.
void request_sql();

}  // namespace hall
