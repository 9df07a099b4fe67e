// Spinning coins that fall over the screen and bounce on its bottom edge.
#pragma once

#include <vector>

#include "core/hall.h"
#include "engine/scene/sprite.h"
#include "engine/widgets/layout.h"

namespace hall {

class UICoin : public Sprite {
public:
    // Starts the spin at a random frame.
    void Play();
};

class UIGoldRain : public Layout {
public:
    // A rain that is falling starts again from the top.
    static void ShowGoldRain();
    bool init() override;

private:
    void show_glod_rain();
    void drop(UICoin* coin) const;

    std::vector<UICoin*> m_coins;
};

}  // namespace hall
