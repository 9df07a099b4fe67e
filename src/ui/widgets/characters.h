// Splitting a text so that no UTF-8 character is cut in two.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hall::ui {

// Goes by each lead byte alone, so the pieces always join up to the text, valid or not.
std::vector<std::string> split_characters(std::string_view text);

}  // namespace hall::ui
