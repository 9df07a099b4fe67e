/*
 * Asks for confirmation, then leaves the account through the channel's own login on one channel,
 * and through the logon scene otherwise.
 */
#include "account/log_out.h"

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "ui/popups/ui_message_box_ex.h"

namespace hall::log_out {

namespace {

// The one channel whose own login also changes the account.
constexpr int switching_channel = 4;

void on_btn_change_account() {
    auto* store = get_share_global_data();
    if (store->check_have_channel_login() && store->get_channel_id() == switching_channel) {
        class_tools::channel_change_login();
        return;
    }
    // Switched off first, so that the logon scene does not lead straight back into the account.
    store->set_auto_logon(false);
    store->return_to_logon();
}

}  // namespace

void on_btn_relogon() {
    UIMessageBoxEx::ShowMessageBox(
        {.text = "确认退出当前账号吗？", .with_cancel = true, .on_ok = &on_btn_change_account});
}

}  // namespace hall::log_out
