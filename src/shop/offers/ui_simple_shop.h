// The way out when gold or beans run short: a ready-made pack, the shop, or a share that earns a relief award.
#pragma once

#include "core/store/records.h"
#include "ui/popups/ui_popups.h"

namespace engine {
class BitmapLabel;
class Button;
class Label;
}  // namespace engine

namespace hall {

class UISimpleShop : public UIPopups {
public:
    // `type` is a product_kind, and `price` picks among the gold products. In a game the room decides instead.
    static void ShowSimpleShop(int type, int price);
    static void ShowGiftShop(int type, int price);
    bool init() override;

private:
    enum class Offer { none, share_or_shop, share, top_up, gift };
    using Decision = Offer (*)(const struct_product_data&);

    static void show(const struct_product_data& product, Decision decide);
    // It hints why, when there is nothing to offer.
    static Offer shortage_offer(const struct_product_data& product);
    static Offer gift_offer(const struct_product_data& product);

    bool for_beans() const;
    bool sells_pack() const { return m_offer == Offer::top_up || m_offer == Offer::gift; }
    void switch_visiable_type(Offer offer);
    void show_pack_texts();
    void show_relief_text();
    void on_btn_shop();
    void on_btn_share();
    void on_touch_event();

    ImageView* m_ptr_img_title = nullptr;
    Button *m_ptr_btn_share = nullptr, *m_ptr_btn_top_up = nullptr;
    BitmapLabel *m_ptr_font_price = nullptr, *m_ptr_font_name = nullptr, *m_ptr_font_extra = nullptr;
    Label* m_ptr_label_text = nullptr;
    struct_product_data m_product_data;
    Offer m_offer = Offer::none;
};

}  // namespace hall
