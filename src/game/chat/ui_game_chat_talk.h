// A voice message's bubble. A tap plays it, fetching it into the sound cache first; another tap stops it.
#pragma once

#include "core/hall.h"
#include "engine/widgets/button.h"
#include "game/chat/voice_message.h"

namespace hall {

class UIGameChatTalk : public Button {
public:
    // The types 0 to 3 point at a seat, as those of UITips do.
    static constexpr int in_history = 4;

    static UIGameChatTalk* create() { return make<UIGameChatTalk>(); }
    bool init() override;
    void onExit() override;

    // Both stop what is playing.
    void show_talk(const voice_message& voice, int type);
    void hide_talk();

    void play_talk();
    void stop_talk();
    // Downloading counts too.
    bool is_playing() const { return m_playing; }

private:
    void on_btn_play();
    void play_file();
    void download();
    void on_download_return(int code);
    void rest_signal();

    Sprite* m_signal = nullptr;
    Label* m_length = nullptr;
    voice_message m_voice;
    int m_download_id = 0;
    std::optional<unsigned> m_effect_id;  // set for as long as the music is muted
    bool m_playing = false;
};

}  // namespace hall
