#include "social/friends/user_flags.h"

#include "social/friends/friend_kit.h"

namespace hall {

bool UserFlags::init(Color text_color) {
    int number = 0;
    for (auto& flag : m_flags) {
        const auto file = friend_kit::picture(format("flag_bg_%d.png", ++number));
        flag.plate = ui::add_nine_slice(this, file, {120, 34}, {}, anchor::left);
        flag.label = ui::add_label(flag.plate, "", 20, text_color, {10, 0}, anchor::left);
    }
    return true;
}

void UserFlags::set_labels(const std::string& first, const std::string& second) {
    m_flags[1].set_label(second, m_flags[0].set_label(first, 0));
}

float UserFlags::UserFlag::set_label(const std::string& text, float x) {
    label->setText(text);
    plate->setVisible(!text.empty());
    plate->setSize({label->getSize().width + 20, 34});
    plate->setPositionX(x);
    return text.empty() ? x : x + plate->getSize().width;
}

}  // namespace hall
