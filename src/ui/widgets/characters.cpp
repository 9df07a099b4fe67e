#include "ui/widgets/characters.h"

#include <algorithm>
#include <bit>

namespace hall::ui {

std::vector<std::string> split_characters(std::string_view text) {
    std::vector<std::string> characters;
    while (!text.empty()) {
        const int length = std::clamp(std::countl_one(static_cast<unsigned char>(text.front())), 1, 4);
        characters.emplace_back(text.substr(0, length));
        text.remove_prefix(characters.back().size());
    }
    return characters;
}

}  // namespace hall::ui
