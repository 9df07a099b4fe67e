// The one window in which real money is paid: it shows a product, lets the player pick a channel, and sees the order
// through to the host's answer.
#pragma once

#include "core/host/payment_channels.h"
#include "core/store/records.h"
#include "ui/popups/ui_popups.h"

namespace engine {
class Label;
class ScrollView;
}  // namespace engine

namespace hall {

class UIPayItem;
struct pay_method;

namespace pay_step {
inline constexpr int ordering = 0, paid = 2, failed = 3;
}

// The position in `weights` at which their running sum passes `draw` (0 to 99); 0 when it never does.
int pick_pay_route(const std::vector<int>& weights, int draw);

class UIPay : public UIPopups, public class_payment_callback {
public:
    // With exactly one channel to choose from, the popup stays closed and the purchase starts at once.
    static void ShowPay(const struct_product_data& product, bool show_ingot);
    // In front, and not opened. Null without a main layer.
    static UIPay* Instance();

    bool init() override;
    void onExit() override;

    void show_pay(const struct_product_data& product, bool show_ingot);
    // These two only fill the popup; their callers open it.
    void show_first_pay(const struct_product_data& product, bool show_ingot);
    void show_customized_pay(const struct_product_data& product, std::uint32_t mask);

    void payment_success(std::string text) override;
    void payment_fail(std::string text) override;

    // For scripts, while the store holds a payment popup. A new popup resets it.
    static inline int m_sint_pay_step = pay_step::ordering;

private:
    UIPayItem* add_item(const pay_method& method);
    std::vector<UIPayItem*> items_allowed_by(std::uint32_t mask) const;
    void fill(const struct_product_data& product, bool show_ingot, std::vector<UIPayItem*> items);
    void place_items();
    void on_btn_select(Widget* item);
    void on_btn_buy();
    void on_touch_event();

    // ui_pay_order.cpp
    void create_order(const pay_method& method);
    void hand_over(const std::string& order_no, const struct_product_data& product, std::uint32_t channel);
    void on_host_silent();
    void set_pay_step(int step);
    void on_update();

    std::vector<UIPayItem*> m_vec_pay_items;  // those that are listed
    UIPayItem *m_ptr_item_alipay = nullptr, *m_ptr_item_weixin = nullptr, *m_ptr_item_heepay = nullptr;
    UIPayItem *m_ptr_item_channel = nullptr, *m_ptr_item_selected = nullptr;
    ScrollView* m_ptr_scroll_view = nullptr;
    Label *m_ptr_label_title = nullptr, *m_ptr_label_price = nullptr;
    struct_product_data m_product_data;

    // Of the last order that was handed over.
    std::uint32_t m_int_pay_channel = 0;
    std::string m_str_order_no;
};

}  // namespace hall
