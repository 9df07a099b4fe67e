// The playground's header: the player's money, and the buttons.
#pragma once

#include "core/hall.h"
#include "engine/widgets/layout.h"
#include "ui/kit/taps.h"

namespace engine {
class BitmapLabel;
class Button;
}  // namespace engine

namespace hall {

class UIPlaygroundTopBar : public Layout {
public:
    struct Handlers {
        ui::TapHandler on_return, on_bank, on_quick_start;
    };

    // Its children count from the middle of the bar.
    explicit UIPlaygroundTopBar(const Handlers& handlers);

    // Quick start then reads as the way back to the game.
    void set_in_game(bool in_game);

private:
    BitmapLabel* add_money_plate(float x, const std::string& icon, int shop_tab);
    void on_update_user_data();

    BitmapLabel *m_gold, *m_ingot;
    Button* m_quick_start;
};

}  // namespace hall
