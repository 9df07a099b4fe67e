/*
 * Fills the payment popup with a product and the channels that a bit mask allows, tracks the
 * picked channel and starts its order. The three show methods differ in their mask and in whether
 * they open the popup, but all go through fill, which stores the product, rebuilds the row and
 * selects its first item. on_btn_buy passes the selected method to create_order in
 * ui_pay_order.cpp, which works from the stored product. init registers the popup in the store as
 * the current payment, and onExit takes that back.
 */
#include "shop/pay/ui_pay.h"

#include "core/store/global_data.h"
#include "shop/pay/pay_methods.h"
#include "shop/pay/ui_pay_item.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr Color text_color{152, 98, 63};
constexpr Size row_size{450, 175};
constexpr int item_width = 150;

// The x of an item in the row, which is 450 wide. One item stands in the middle at 225, two at 125
// and 325, three at 80, 230 and 380. A fourth lands at 530, beyond the visible part, and is
// reached by scrolling.
int item_x(int position, int count) {
    if (count == 1) return 225;
    if (count == 2) return 125 + 200 * position;
    return 80 + item_width * position;
}

}  // namespace

void UIPay::ShowPay(const struct_product_data& product, bool show_ingot) {
    if (auto* popup = Instance()) popup->show_pay(product, show_ingot);
}

UIPay* UIPay::Instance() {
    auto* popup = ui::instance<UIPay>();
    if (popup) ui::raise_to_top(popup);
    return popup;
}

bool UIPay::init() {
    if (!UIPopups::init()) return false;
    // The step is static and outlives the popup, so the result of an earlier payment has to be
    // cleared here.
    m_sint_pay_step = pay_step::ordering;
    SetPopupGui("common_new/shop/pay_gui.png");
    SetSizeP({566, 360});  // covers the offer that it opens over

    auto* frame = GetPopupGui();
    ui::add_title(frame, "common_new/title/title_pay.png");
    m_ptr_scroll_view = ui::add_scroll_view(frame, row_size, {-225, -65}, ScrollDirection::horizontal);
    m_ptr_item_alipay = add_item(pay_methods::alipay);
    m_ptr_item_weixin = add_item(pay_methods::weixin);
    m_ptr_item_heepay = add_item(pay_methods::heepay);
    auto* store = get_share_global_data();
    m_ptr_item_channel = add_item(pay_methods::of_distributor(store->get_area_id(), store->get_channel_id()));
    m_ptr_label_title = ui::add_label(frame, "", 22, text_color, {-100, 132});
    m_ptr_label_price = ui::add_label(frame, "", 22, text_color, {140, 132});
    auto* buy =
        ui::add_button(frame, "common_new/shop/btn_true.png", {0, -122}, this, &UIPay::on_btn_buy, ui::Sound::none);
    ui::stretch(buy, {190, 60});

    ui::on_tap(this, this, &UIPay::on_touch_event, ui::Sound::none);
    setTouchEnabled(false);
    // Ten times a second on_update gives each payment channel its turn, whether or not the popup
    // is open.
    schedule("payments", 0.1f, {this, &UIPay::on_update});
    store->set_current_game_pay(this);
    return true;
}

void UIPay::onExit() {
    // Any channel may have been handed this popup by an earlier order, so it is withdrawn from all
    // of them and no answer reaches it after it has left.
    for (auto* payment : all_payments()) payment->withdraw_callback(this);
    auto* store = get_share_global_data();
    // A newer popup may have registered itself in the meantime, and its entry must stay.
    if (store->get_current_game_pay() == this) store->set_current_game_pay({});
    UIPopups::onExit();
}

UIPayItem* UIPay::add_item(const pay_method& method) {
    auto* item = ui::add(m_ptr_scroll_view, UIPayItem::create());
    item->set_method(method);
    item->setVisible(false);
    ui::on_tap(item, this, &UIPay::on_btn_select);
    return item;
}

void UIPay::show_pay(const struct_product_data& product, bool show_ingot) {
    // A copy, so that dropping a bit here leaves the store's mask as it is.
    auto mask = get_share_global_data()->pay_mask;
    // To the player both are WeChat.
    if (mask & pay_bit::heepay) mask &= ~pay_bit::wechat;
    auto items = items_allowed_by(mask);
    // The distributor's item is let in by the general channel bit, not by its own kind as the
    // others are. With no method for the distributor it is still listed, and buying with it ends
    // in the hint.
    if (mask & pay_bit::channel) items.push_back(m_ptr_item_channel);
    fill(product, show_ingot, std::move(items));

    // fill has already selected the only item, so the order can start without a tap. An empty row
    // still opens the popup, and buying then gives the hint.
    if (m_vec_pay_items.size() == 1) return on_btn_buy();
    openPopups(false);
}

void UIPay::show_first_pay(const struct_product_data& product, bool show_ingot) {
    fill(product, show_ingot, items_allowed_by(get_share_global_data()->pay_mask));
}

void UIPay::show_customized_pay(const struct_product_data& product, std::uint32_t mask) {
    fill(product, false, items_allowed_by(mask));
}

// The order of the row is fixed here, whatever the mask: a mask with the heepay and alipay bits
// lists alipay first.
std::vector<UIPayItem*> UIPay::items_allowed_by(std::uint32_t mask) const {
    std::vector items{m_ptr_item_alipay, m_ptr_item_weixin, m_ptr_item_heepay};
    std::erase_if(items, [mask](const UIPayItem* item) { return !(mask & item->method().kind); });
    return items;
}

void UIPay::fill(const struct_product_data& product, bool show_ingot, std::vector<UIPayItem*> items) {
    m_product_data = product;
    m_ptr_label_title->setText("购买：" + product.name + (show_ingot ? format("（%d元宝）", product.ingot) : ""));
    m_ptr_label_price->setText(format("价格：%d元", product.price));

    // The old list is hidden before it is replaced; an item that the new list lacks would
    // otherwise stay in view.
    for (auto* item : m_vec_pay_items) item->setVisible(false);
    m_vec_pay_items = std::move(items);
    place_items();
    // Null for an empty list also drops the selection left by the previous product.
    on_btn_select(m_vec_pay_items.empty() ? nullptr : m_vec_pay_items.front());
    for (auto* item : m_vec_pay_items) {
        const auto extra = product.discount.find(item->method().kind);
        // Set for each listed item, even without a discount, because the badge may still show the
        // previous product's percentage.
        item->set_extra_percent(extra == product.discount.end() ? std::nullopt : std::optional(extra->second));
    }
}

void UIPay::place_items() {
    const int count = static_cast<int>(m_vec_pay_items.size());
    m_ptr_scroll_view->setInnerContainerSize({item_width * count, row_size.height});
    for (int position = 0; position < count; ++position) {
        m_vec_pay_items[position]->setPosition({item_x(position, count), 100});
        m_vec_pay_items[position]->setVisible(true);
    }
}

void UIPay::on_btn_select(Widget* item) {
    // The cast holds because only items from add_item, or null, are passed in.
    m_ptr_item_selected = static_cast<UIPayItem*>(item);
    for (auto* listed : m_vec_pay_items) listed->set_select(listed == item);
}

void UIPay::on_btn_buy() {
    if (get_share_global_data()->is_SARFT()) return;
    if (!m_ptr_item_selected || m_ptr_item_selected->method().kind == 0) {
        UIHinting::ShowHinting("暂不支持该支付功能");
        return;
    }
    create_order(m_ptr_item_selected->method());
    // The button itself is silent, so the click is heard only when an order is really attempted.
    ui::play_click();
}

void UIPay::on_touch_event() {
    if (!GetPopupGui()->hitTest(getTouchEndPos())) on_btn_close();
}

}  // namespace hall
