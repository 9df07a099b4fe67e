// The lower half of the own player card: the props that the player owns, and using them.
#pragma once

#include "core/store/records.h"
#include "engine/widgets/bitmap_label.h"
#include "engine/widgets/button.h"
#include "ui/kit/rows.h"

namespace hall {

class UIGamePropItem : public Button {
public:
    bool init() override;

    void setPropData(const struct_prop_data& prop);
    // The reference points into the item's own member, so it is good only while the item lives and
    // reads whatever the item holds at that moment.
    const struct_prop_data& getPropData() const { return m_prop; }
    void setCount(int count);

private:
    struct_prop_data m_prop;
    ImageView* m_icon = nullptr;
    Label* m_name = nullptr;
    BitmapLabel* m_count = nullptr;
};

class UIGamePropPage : public Layout {
public:
    static UIGamePropPage* create() { return make<UIGamePropPage>(); }
    bool init() override;

    // The card calls this when it opens on the own player, and again when the own data changes
    // while it still shows that player, so the page must bear being filled repeatedly.
    void show_props();

    // The card binds this to hide itself.
    Callback<> on_going_shopping;

private:
    void add_props(bool usable);
    void show_buy_button(bool owns_props);
    void on_btn_prop(const struct_prop_data& prop);
    void on_btn_use_ok(int id);
    void on_btn_buy_prop();

    ScrollView* m_list = nullptr;
    Button* m_buy = nullptr;
    ui::RowPool<UIGamePropItem> m_items;
};

}  // namespace hall
