// The prop bag, a page of the user centre: the props that the player owns, and using them.
#pragma once

#include "core/store/records.h"
#include "engine/widgets/button.h"
#include "shop/props/ui_owned_page.h"

namespace engine {
class BitmapLabel;
}

namespace hall {

class UIPropItem : public Button {
public:
    static UIPropItem* create() { return make<UIPropItem>(); }
    bool init() override;

    void setPropData(const struct_prop_data& prop);
    const struct_prop_data& getPropData() const { return m_prop; }
    void setCount(int count);
    int getCount() const { return m_count; }

private:
    ImageView* m_icon = nullptr;
    Label* m_name = nullptr;
    BitmapLabel* m_count_label = nullptr;
    struct_prop_data m_prop;
    int m_count = 0;
};

class UIUserProp : public UIOwnedPage {
public:
    static UIUserProp* create() { return make<UIUserProp>(); }
    bool init() override;

    // In sale mode, which is on at first, a tap only says that the prop cannot be sold.
    void set_can_sale(bool can_sale) { m_can_sale = can_sale; }
    bool get_can_sale() const { return m_can_sale; }

private:
    void on_update_user_data() override;
    void on_btn_buy() override;
    void add_props(bool usable);
    void on_btn_prop(const UIPropItem& item);
    void on_btn_use_ok(int id);

    ui::RowPool<UIPropItem> m_items;
    bool m_can_sale = true;
};

}  // namespace hall
