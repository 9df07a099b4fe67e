// The ways to pay, as the payment popup shows them and as the order service numbers them.
#pragma once

#include <cstdint>

#include "core/store/masks.h"

namespace hall {

struct pay_method {
    std::uint32_t kind = 0;  // the channel's bit, which is also its key among a product's discounts
    int pay_type = 0;        // "{PAYTYPE}"
    const char* icon = "";
    const char* label = "";
};

namespace pay_methods {

inline constexpr pay_method alipay{pay_bit::alipay, 3002, "btn_ali", "支付宝支付"};
inline constexpr pay_method weixin{pay_bit::wechat, 3011, "btn_weixin", "微信支付"};
inline constexpr pay_method heepay{pay_bit::heepay, 3017, "btn_heepay", "微信支付"};
inline constexpr pay_method apple{1, 3000, "btn_apple", "苹果支付"};

// The payment of the channel that distributes this build. Its kind is 0 when it has none.
const pay_method& of_distributor(int area_id, int channel_id);

}  // namespace pay_methods
}  // namespace hall
