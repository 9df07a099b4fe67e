/*
 * Keeps the current host and puts payment orders into the form in which a host takes them.
 */
#include "core/host/host.h"

namespace hall {
namespace {

// Set from outside the application, and kept across its restarts.
class_host* current_host = nullptr;

}  // namespace

const char* payment_method_name(payment_channel channel) {
    // Indexed by the enum's value, so the order must follow payment_channel: weixinpay is 1 and
    // gives "pay_weixinpay".
    constexpr const char* names[] = {"pay_alipay", "pay_weixinpay", "channel_pay"};
    return names[static_cast<int>(channel)];
}

std::vector<std::string> payment_arguments(const struct_payment_order& order) {
    return {order.pay_order_no,
            order.pay_product_id,
            order.pay_product_name,
            std::to_string(order.pay_price),
            std::to_string(order.pay_user_id),
            std::to_string(order.pay_extra)};
}

void set_host(class_host* host) { current_host = host; }

class_host& get_host() {
    // Stands in when no host is set, so callers need no null check.
    static class_host lacking_everything;
    return current_host ? *current_host : lacking_everything;
}

bool hand_over_payment(payment_channel channel, const struct_payment_order& order) {
    // Must come before pay: the host may answer from another thread before pay returns, and
    // clearing afterwards could wipe out that result.
    host_answers::take_payment(channel);
    return get_host().pay(channel, order);
}

}  // namespace hall
