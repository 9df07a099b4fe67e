// The table that compares the four VIP levels, with a button under each to buy it for ingots.
#pragma once

#include "ui/popups/ui_popups.h"

namespace hall {

struct WebReply;

class UIVipShop : public UIPopups {
public:
    // Does nothing, and is false, unless this is a pay version.
    static bool ShowVipShop(bool open);
    bool init() override;

private:
    void add_price_buttons(Node* back);
    void on_btn_item(int level_id);
    void on_btn_get_vip_ok(int level_id);
    void request_buy_prop(int prop_id, int count, bool use_at_once);
    void on_http_buy_prop(const WebReply& reply);
};

}  // namespace hall
