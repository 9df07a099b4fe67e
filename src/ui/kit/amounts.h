// The player's money on a scene's header.
#pragma once

#include <algorithm>

#include "core/hall.h"
#include "engine/widgets/bitmap_label.h"

namespace hall::ui {

inline std::string gold_text(std::int64_t gold) {
    return gold > 999'999 ? std::to_string(gold / 10'000) + "万" : std::to_string(gold);
}

// A long amount shrinks to `width` rather than run under what stands beside it.
inline void show_amount(BitmapLabel* label, const std::string& text, float width) {
    label->setText(text);
    label->setScale(width / std::max(width, label->getSize().width));
}

}  // namespace hall::ui
