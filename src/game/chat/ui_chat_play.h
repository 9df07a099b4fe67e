// Shows chat beside the seats: a speech bubble, a moving emotion or a voice bubble. It lies on the game frame.
#pragma once

#include <vector>

#include "core/hall.h"
#include "engine/scene/sprite.h"
#include "engine/widgets/layout.h"

namespace hall {

class UIGameChatTalk;
class UITips;
struct voice_message;

// Where one seat's chat goes.
struct struct_user_chat_unit {
    Point text_position, emotion_position;
    int direction = 0;  // where the bubbles point: see UITips
};

class UIChatPlay : public Layout {
public:
    // Made at first use. Null outside a game.
    static UIChatPlay* Instance();
    static void InitChatPlay(const std::vector<struct_user_chat_unit>& units);
    // The line goes into the chat page's history too. An unknown seat shows nothing.
    static void PlayUserChat(int seat, const std::string& text, const std::string& name);

    bool init() override;

private:
    struct Seat {
        UITips* text = nullptr;
        Sprite* emotion = nullptr;
        UIGameChatTalk* voice = nullptr;
        int direction = 0;
    };

    void add_seat();
    void place_seats(const std::vector<struct_user_chat_unit>& units);
    void play_user_chat(int seat, const std::string& text, const std::string& name);
    static void play_chat(const Seat& seat, const std::string& text);
    static void play_emotion(const Seat& seat, int number);
    static void play_talk(const Seat& seat, const std::string& name, const voice_message& voice);

    std::vector<Seat> m_seats;
};

}  // namespace hall
