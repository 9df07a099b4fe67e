// A page of the exchange window: it has the money strip below it, and reloads whenever it is shown.
#pragma once

#include "shop/exchange/ui_exchange_data.h"

namespace hall {

class WebCall;

class UIExchangePage : public Layout {
public:
    void setVisible(bool visible) override;

protected:
    static constexpr const char* out_of_stock = "剩余库存不足，请稍后再试";

    bool init_page(Size size, UIExchangeData::Mode money);
    virtual void request_exchange_data() = 0;

    // The calls of the two pages of goods, with their overlays and hints.
    static WebCall list_call(int url_id);
    static WebCall exchange_call(int url_id);
};

}  // namespace hall
