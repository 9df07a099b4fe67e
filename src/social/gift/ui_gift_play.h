// A layer over the whole screen on which gifts fly from one point to another and burst there.
// "gift/ID/config.json" describes each gift; its pictures and its sound lie beside it.
#pragma once

#include "core/hall.h"
#include "engine/widgets/layout.h"

namespace hall {

class UIGiftPlay : public Layout {
public:
    static UIGiftPlay* create() { return make<UIGiftPlay>(); }
    bool init() override;

    // For the gifts started from now on.
    void set_animation_scale(float scale) { m_animation_scale = scale; }
    void play_gift_times(Point start, Point end, int gift_id, int count);
    // An unknown gift does nothing.
    void play_gift(Point start, Point end, int gift_id, float delay);

private:
    float m_animation_scale = 1;
};

}  // namespace hall
