/*
 * Turns taps on twelve picture keys into a room code and sends it when it is complete. The string
 * m_code is the one source of what is shown: each edit ends in on_show_input, which derives the
 * prompt, digits and separators from it. A found room clears the code and opens the detail popup,
 * while a refusal leaves it in place to be corrected.
 */
#include "lobby/private_room/ui_enter_private.h"

#include "lobby/private_room/ui_private_detail.h"
#include "ui/panel.h"

namespace hall {

namespace {

// Keys 1 to 9 are their digits.
constexpr int clear_key = 10, zero_key = 11, backspace_key = 12;
constexpr int input_width = 402;

}  // namespace

bool UIEnterPrivate::init() {
    if (!Layout::init()) return false;
    auto* box = ui::add_image(this, private_picture("edit_show_phone_bg"), {0, 155});
    m_prompt = ui::add_label(box, "请输入6位房间号", 26, {185, 143, 89});
    for (auto& digit : m_digits) digit = ui::add_image(box, {});
    for (auto& separator : m_separators) separator = ui::add_image(box, private_picture("line2"));

    for (int key = 1; key <= backspace_key; ++key) {
        const auto face = private_picture(format("btn_phone_%d", key));
        // Three keys to a row. Key 5 falls in column 1 of row 1, which gives (-62, -1).
        const Point place{(key - 1) % 3 * 140 - 202, 75 - (key - 1) / 3 * 76};
        auto* button = ui::add_plain_button(this, face, place, this, [this, key] { on_btn_event(key); });
        button->loadTextures(face, private_picture(format("btn_phone_%ded", key)), face);
        button->setAnchorPoint(anchor::left);
    }
    on_show_input();
    return true;
}

void UIEnterPrivate::on_btn_event(int key) {
    if (key == clear_key) return on_clear_input();
    if (key != backspace_key) return on_add_number(key == zero_key ? 0 : key);
    if (!m_code.empty()) m_code.pop_back();
    on_show_input();
}

void UIEnterPrivate::on_add_number(int digit) {
    // A full code takes no further digit, so it is not sent again by more typing. After a
    // backspace, a new sixth digit sends it once more.
    if (m_code.size() == code_length) return UIHinting::ShowHinting("房间号最长输入6位数字");
    m_code += std::to_string(digit);
    on_show_input();
    if (m_code.size() == code_length) on_enter_private_room();
}

void UIEnterPrivate::on_enter_private_room() { ask_server()->enter_private_room(m_code); }

void UIEnterPrivate::on_clear_input() {
    m_code.clear();
    on_show_input();
}

// The digits typed so far share the box evenly.
void UIEnterPrivate::on_show_input() {
    const int count = static_cast<int>(m_code.size());
    m_prompt->setVisible(count == 0);
    for (int i = 0; auto* digit : m_digits) digit->setVisible(i++ < count);
    // Counting starts at 1 because separators stand between digits: four digits show three of
    // them, and one digit shows none.
    for (int i = 1; auto* separator : m_separators) separator->setVisible(i++ < count);

    for (int i = 0; i < count; ++i) {
        // The step is half of a digit's share. Three digits give a step of 67 and left edges at
        // -201, -67 and 67, so the digits stand at -134, 0 and 134 and the separators at -67 and
        // 67. An empty code never gets here, which keeps the division from meeting zero.
        const int step = input_width / (2 * count), left = 2 * i * step - input_width / 2;
        m_digits[i]->loadTexture(private_picture(format("input_number/%c", m_code[i])));
        m_digits[i]->setPosition({left + step, 0});
        if (i > 0) m_separators[i - 1]->setPosition({left, 0});
    }
}

void UIEnterPrivate::on_enter_auxi_result(int type, const std::string& text) {
    UILoading::ShowLoading(false);
    if (type != auxi_result::found) return UIHinting::ShowHinting(text);
    on_clear_input();
    UIPrivateDetail::ShowPrivateDetail(true, get_share_game_auxi()->m_enter_private_data);
}

}  // namespace hall
