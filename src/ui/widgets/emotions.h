// The emotions of the private and the in-game chat: their pictures, their form as a line, and a grid to pick one from.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/kit/rows.h"

namespace hall::emotion {

// The in-game chat has all but the last.
inline constexpr int count = 27;

std::string icon_file(int number);

// "[EM]07".
std::string to_text(int number);
// Nothing for any other text, and for a number from `limit` on.
std::optional<int> from_text(std::string_view text, int limit = count);

// Adds the first `limit` icons to `parent`, from `top` down. A tap clicks and tells the number.
void add_picker(Node* parent, const ui::Grid& grid, float top, float scale, const Callback<int>& on_pick,
                int limit = count);

}  // namespace hall::emotion
