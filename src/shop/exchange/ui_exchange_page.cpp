/*
 * Sets up what the exchange pages share: the money strip, a fresh request whenever the page is
 * made visible, and prepared calls for lists and orders.
 */
#include "shop/exchange/ui_exchange_page.h"

#include "ui/panel.h"

namespace hall {

namespace {

constexpr const char* unreadable = "解析兑换数据失败";

}  // namespace

bool UIExchangePage::init_page(Size size, UIExchangeData::Mode money) {
    if (!Layout::init()) return false;
    setSize(size);
    ui::add(this, UIExchangeData::create(), {0, -65})->switch_show(money);
    return true;
}

void UIExchangePage::setVisible(bool visible) {
    Layout::setVisible(visible);
    if (visible) request_exchange_data();
}

WebCall UIExchangePage::list_call(int url_id) {
    return WebCall(url_id).busy_if_slow().strict().hint_failure("获取兑换数据失败,请稍后再试", unreadable);
}

// Not strict here: the prize page adds that itself, and the red-packet page goes without it.
WebCall UIExchangePage::exchange_call(int url_id) {
    return WebCall(url_id).busy().hint_failure("兑换失败,请稍后再试", unreadable);
}

}  // namespace hall
