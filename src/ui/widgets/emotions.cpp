#include "ui/widgets/emotions.h"

#include "core/tools/tools.h"
#include "engine/base/text.h"
#include "ui/kit/layout.h"

namespace hall::emotion {

std::string icon_file(int number) { return format("emotion/%d_se.png", number); }

std::string to_text(int number) { return format("[EM]%02d", number); }

std::optional<int> from_text(std::string_view text, int limit) {
    constexpr std::string_view mark = "[EM]";
    if (text.size() != mark.size() + 2 || !text.starts_with(mark)) return std::nullopt;
    const std::string digits(text.substr(mark.size()));
    if (!class_tools::is_number_characters(digits)) return std::nullopt;
    const int number = class_tools::to_int(digits);
    return number < limit ? std::optional(number) : std::nullopt;
}

void add_picker(Node* parent, const ui::Grid& grid, float top, float scale, const Callback<int>& on_pick, int limit) {
    for (int number = 0; number < limit; ++number) {
        auto* icon = ui::add_image(parent, icon_file(number), grid.position(number, top));
        icon->setScale(scale);
        ui::on_tap(icon, [on_pick, number] { on_pick(number); });
    }
}

}  // namespace hall::emotion
