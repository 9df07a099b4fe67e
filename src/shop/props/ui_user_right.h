// The rights page of the user centre: the player's timed statuses, with the days that each has left.
#pragma once

#include "engine/widgets/button.h"
#include "shop/props/ui_owned_page.h"

namespace hall {

class UIUserRightItem : public Button {
public:
    static UIUserRightItem* create() { return make<UIUserRightItem>(); }
    bool init() override;

    // The expiry is on the server's clock.
    void setData(int status_id, std::uint32_t expiry);

private:
    void on_btn_item();

    ImageView* m_picture = nullptr;
    Label* m_time = nullptr;
    int m_status_id = 0;
};

class UIUserRight : public UIOwnedPage {
public:
    static UIUserRight* create() { return make<UIUserRight>(); }
    bool init() override;

private:
    void on_update_user_data() override;
    void on_btn_buy() override;
    void add_statuses(bool active, std::uint32_t now);

    ui::RowPool<UIUserRightItem> m_items;
};

}  // namespace hall
