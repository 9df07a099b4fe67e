// Leaving the account, as the settings and the profile page offer it.
#pragma once

namespace hall::log_out {

// Asks the player first.
void on_btn_relogon();

}  // namespace hall::log_out
