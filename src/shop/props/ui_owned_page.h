// What the prop bag and the rights page share: a scrolling grid of what the player owns, redrawn whenever the player's
// data changes, and a button that offers to buy when there is nothing.
#pragma once

#include "engine/widgets/layout.h"
#include "ui/kit/rows.h"

namespace hall {

class UIOwnedPage : public Layout {
protected:
    bool init_page(const std::string& buy_picture);
    virtual void on_update_user_data() = 0;
    // Plays the click itself.
    virtual void on_btn_buy() = 0;

    // Four columns spread over the list's width, for items anchored at their lower-left corner.
    ui::Grid grid_of(Size cell) const;

    ScrollView* m_list = nullptr;
    Widget* m_buy = nullptr;
};

}  // namespace hall
