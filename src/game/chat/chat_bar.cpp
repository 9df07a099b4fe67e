/*
 * Supplies what the chat pages share: picture paths, an endless frame animation and a typing bar
 * with its send button.
 */
#include "game/chat/chat_bar.h"

#include "ui/panel.h"

namespace hall {

std::string chat_picture(const std::string& name) { return "common_new/ui_game_chat/" + name + ".png"; }

Action* loop_chat_frames(const std::string& name, int count, float seconds_per_frame) {
    std::vector<std::string> frames;
    frames.reserve(count);

    for (int i = 0; i < count; ++i) frames.push_back(format("common/ui_game_chat/%s_%d.png", name.c_str(), i));
    return act::forever(act::animate(frames, seconds_per_frame));
}

UIEditBox* add_chat_bar(Node* page, float left, const std::string& placeholder, ui::TapHandler on_send,
                        ui::Sound sound) {
    // The field's right edge stays at 615 whatever `left` is. The chat page passes 127, so its
    // field is 488 wide and the edit box inside it 468.
    const float width = 615 - left;
    auto* field = ui::add_nine_slice(page, chat_picture("edit_back"), {width, 62}, {left, 49}, anchor::left);
    ui::add_button(page, "common_new/btn/btn_send.png", {712, 46}, std::move(on_send), sound);
    return ui::add_edit_box(field, placeholder, 26, {225, 196, 164}, {width - 20, 50}, {10, -25});
}

}  // namespace hall
