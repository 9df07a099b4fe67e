/*
 * Finds the payment method of the build's distributor, first by area and then by channel number in
 * a fixed table.
 */
#include "shop/pay/pay_methods.h"

namespace hall::pay_methods {

namespace {

constexpr int apple_area = 2;
constexpr pay_method none;

constexpr struct {
    int channel_id;
    pay_method method;
} distributors[] = {
    {3, {1u << 4, 3005, "btn_xiaomi", "小米支付"}},      {8, {1u << 7, 3009, "btn_huawei", "华为支付"}},
    {13, {1u << 8, 3010, "btn_meizu", "魅族支付"}},      {15, {1u << 10, 3012, "btn_egame", "爱游戏支付"}},
    {4, {1u << 11, 3013, "btn_360", "360支付"}},         {16, {1u << 12, 3014, "btn_baidu", "百度支付"}},
    {17, {1u << 13, 3015, "btn_vivo", "Vivo支付"}},      {10, {1u << 14, 3016, "btn_oppo", "Oppo支付"}},
    {18, {1u << 16, 3018, "btn_alibb", "阿里支付"}},     {19, {1u << 17, 3019, "btn_samsung", "三星支付"}},
    {22, {1u << 18, 3020, "btn_tencent", "米大师支付"}},
};

}  // namespace

// Area 2 gives Apple whatever the channel. Elsewhere channel 8 gives the entry with pay type 3009,
// and an unlisted channel gives `none`, whose kind 0 makes UIPay::on_btn_buy refuse. The results
// are constants, so callers may keep the reference.
const pay_method& of_distributor(int area_id, int channel_id) {
    if (area_id == apple_area) return apple;
    for (const auto& distributor : distributors) {
        if (distributor.channel_id == channel_id) return distributor.method;
    }
    return none;
}

}  // namespace hall::pay_methods
