#include "shop/exchange/ui_exchange.h"

#include "core/store/global_data.h"
#include "shop/exchange/ui_exchange_center.h"
#include "shop/exchange/ui_exchange_record.h"
#include "shop/exchange/ui_exchange_redpacket.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr int red_packet_tab = 0, prize_tab = 1, history_tab = 2;

}  // namespace

void UIExchange::ShowExchange(bool show) {
    auto* window = ui::instance<UIExchange>();
    if (!window) return;
    if (show) {
        window->openPopups(false);
    } else {
        window->closePopups(false);
    }
}

bool UIExchange::init() {
    if (!UIControl::init()) return false;
    SetPopupGui("common_new/usercenter/gui.png");
    SetSizeP({820, 538});

    constexpr Point corner{-387, -190};
    if (get_share_global_data()->have_module_redpacket()) {
        InsertItem(red_packet_tab, "btn_ex_beans", UIExchangeRedpacket::create(), corner);
    }
    InsertItem(prize_tab, "btn_ex_award", UIExchangeCenter::create(), corner);
    InsertItem(history_tab, "btn_ex_record", UIExchangeRecord::create(), corner);
    SwitchItem(prize_tab);
    return true;
}

}  // namespace hall
