// A game's tab above the room list.
#pragma once

#include "core/hall.h"
#include "engine/widgets/bitmap_label.h"
#include "engine/widgets/button.h"

namespace hall {

class UISiteTopItem : public Button {
public:
    static UISiteTopItem* create() { return make<UISiteTopItem>(); }
    bool init() override;

    // Game 0 hides the tab.
    void setSiteGameId(int game_id);
    int getSiteGameId() const { return m_site_game_id; }
    // False is the selected tab.
    void setCanTouch(bool touch);

private:
    BitmapLabel *m_title = nullptr, *m_selected_title = nullptr;
    int m_site_game_id = 0;
};

}  // namespace hall
