// What the chat page, its parts and the bugle page have in common: their pictures' folder and the bar for typing.
#pragma once

#include "ui/kit/taps.h"

namespace hall {

class UIEditBox;

inline constexpr Color chat_text_color{149, 113, 74};
// The in-game chat has the emotions 0 to 25.
inline constexpr int chat_emotion_count = 26;

std::string chat_picture(const std::string& name);
// Shows "common/ui_game_chat/NAME_0.png" and the following frames, round and round.
Action* loop_chat_frames(const std::string& name, int count, float seconds_per_frame);

// The text field, from `left` up to the send button, and that button.
UIEditBox* add_chat_bar(Node* page, float left, const std::string& placeholder, ui::TapHandler on_send,
                        ui::Sound sound);

}  // namespace hall
