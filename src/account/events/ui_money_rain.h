// Two rewards played over the scene: a shower of coins, and a red packet that opens to show its amount.
#pragma once

#include <array>

#include "core/hall.h"
#include "engine/widgets/layout.h"

namespace engine {
class BitmapLabel;
}

namespace hall {

class UIMoneyRain : public Layout {
public:
    // 0 is the shower, which takes no touches; anything else a red packet of that many fen.
    static void ShowMoneyRain(int amount);
    bool init() override;

private:
    void add_redpack();
    void show_money_rain(int amount);
    void let_coins_fall();
    float drop(Widget* coin) const;
    void pop_up_redpack();
    void clear_begin_redpack();
    void on_show_redpack_finish();
    void on_btn_money();
    void on_get_redpack_finish();
    void on_btn_bg();

    std::array<Widget*, 60> m_coins{};
    std::array<Widget*, 2> m_rings{};
    Widget *m_redpack = nullptr, *m_rays = nullptr, *m_paper = nullptr, *m_cap = nullptr, *m_tap_area = nullptr;
    BitmapLabel* m_amount_label = nullptr;
    int m_amount = 0;
    bool m_finished = false;
};

}  // namespace hall
