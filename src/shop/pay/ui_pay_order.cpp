// The payment popup's road from the order service, through the host, to the result.

#include "core/protocol/game_push.h"
#include "core/store/global_data.h"
#include "engine/base/clock.h"
#include "shop/pay/apple_payment_helper.h"
#include "shop/pay/pay_methods.h"
#include "shop/pay/ui_pay.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr int behavior_payment_failed = 128;

// The host answers once the player has paid or given up, which may take a while in its own screens; the overlay does
// not wait longer. Its answer still counts when it comes.
constexpr auto host_wait_timer = "host_wait";
constexpr float host_wait_seconds = 120;

// One order at a time, whichever popup asked: a second would start a second payment for one purchase.
request_purpose payment_orders;

class_payment& payment_for(std::uint32_t channel) {
    if (channel == pay_bit::alipay) return shared<class_alipay_payment>();
    if (channel == pay_bit::wechat) return shared<class_weixinpay_payment>();
    return shared<class_channelpay_payment>();
}

}  // namespace

int pick_pay_route(const std::vector<int>& weights, int draw) {
    std::int64_t sum = 0;
    for (std::size_t route = 0; route < weights.size(); ++route) {
        sum += weights[route];
        if (draw < sum) return static_cast<int>(route);
    }
    return 0;
}

void UIPay::create_order(const pay_method& method) {
    auto* store = get_share_global_data();
    WebCall order(url_id::payment_order);
    order.with("{MONEY}", m_product_data.price)
        .with("{PAYTYPE}", method.pay_type)
        .with("{FUNDTYPE}", m_product_data.kind)
        .with("{LOCATION}", store->get_config_value("last_game_location"))
        .with("{PRODUCT}", m_product_data.id)
        .with("{PAYCHANNEL}", pick_pay_route(store->get_pay_percent(), random_below(100)));
    // The popup may show another product by the time of the reply.
    const auto on_http_create_order = [this, product = m_product_data, channel = method.kind](const WebReply& reply) {
        if (const auto order_no = reply.data.str(); !order_no.empty()) hand_over(order_no, product, channel);
    };
    set_pay_step(pay_step::ordering);
    // An order that comes after the player was told of the wait's end is not paid for: they may have ordered again.
    order.busy().strict().one_at_a_time(payment_orders).drop_after_deadline().send(this, on_http_create_order);
}

void UIPay::hand_over(const std::string& order_no, const struct_product_data& product, std::uint32_t channel) {
    auto& payment = payment_for(channel);
    // A popup whose scene has gone leaves the channel to the next scene's, which may be waiting for an answer.
    if (!hasLeftStage()) payment.set_callback(this);
    // Told while the popup still holds the last order.
    payment.settle_previous();
    m_str_order_no = order_no;
    m_int_pay_channel = channel;
    UILoading::ShowLoading(true);
    scheduleOnce(host_wait_timer, host_wait_seconds, {this, &UIPay::on_host_silent});
    payment.buy_product(
        {order_no, product.id, product.name, product.price, get_share_global_data()->user_data.user_id});
    ui::set_shown(this, false);
}

// Neither paid nor failed, as far as anyone knows: the player is not told of a failure that may yet be a success.
void UIPay::on_host_silent() {
    UILoading::ShowLoading(false);
    UIHinting::ShowHinting("充值结果确认中，请稍后查看");
}

void UIPay::on_update() {
    for (auto* payment : all_payments()) payment->on_update();
}

void UIPay::payment_success(std::string text) {
    unschedule(host_wait_timer);
    UILoading::ShowLoading(false);
    set_pay_step(pay_step::paid);
    if (m_int_pay_channel == pay_methods::apple.kind) {
        return class_apple_payment_helper::request_get_gold(text, m_str_order_no);
    }
    UIHinting::ShowHinting("充值成功...");
    get_share_global_data()->request_user_data();
}

void UIPay::payment_fail(std::string) {
    unschedule(host_wait_timer);
    set_pay_step(pay_step::failed);
    get_share_game_push()->push_user_behavior(behavior_payment_failed, 0, 0);
    UILoading::ShowLoading(false);
    UIHinting::ShowHinting("充值失败...");
}

void UIPay::set_pay_step(int step) {
    m_sint_pay_step = step;
    NotificationCenter::instance().post(notification::pay_type, {}, this);
}

}  // namespace hall
