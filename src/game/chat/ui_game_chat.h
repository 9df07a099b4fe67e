// The chat page of the chat-and-bugle popup: emotions, quick phrases, the history, typed text and hold-to-talk.
#pragma once

#include <optional>
#include <vector>

#include "game/chat/chat_history.h"

namespace engine {
struct HttpResponse;
}

namespace hall {

class talking_hint;
class UIEditBox;

class UIGameChat : public Layout {
public:
    static void ShowGameChat();
    // These two do nothing outside a game. The style is not applied.
    static void InitGameChat(const std::vector<std::string>& phrases);
    static void InitGameChatStyle(const std::string& style);

    static UIGameChat* create() { return make<UIGameChat>(); }
    bool init() override;
    void onExit() override;

    void show_game_chat(bool show);
    // Adds to the quick phrases.
    void init_game_chat(const std::vector<std::string>& phrases);
    void record_chat(const struct_record_chat& record) { m_history->add(record); }

private:
    void add_emotion_panel();
    void add_phrase_panel();
    void add_talk_button();
    Node* add_phrase_row(const std::string& phrase);
    void show_game_common_chat(bool phrases);

    void on_btn_send();
    void on_btn_return_common();
    void on_btn_chat_record();

    void on_btn_talk(Widget* button, TouchEvent event);
    void on_update();
    void start_recording();
    std::string stop_recording();
    void send_recording();
    int seconds_recorded() const;
    void on_upload_talking(const HttpResponse& response, const std::string& message);

    ScrollView* m_phrase_list = nullptr;
    chat_history* m_history = nullptr;
    UIEditBox* m_edit_box = nullptr;
    Widget *m_phrases_tab = nullptr, *m_history_tab = nullptr;
    std::vector<Node*> m_phrase_rows;
    talking_hint* m_hint = nullptr;
    std::optional<std::int64_t> m_recording_since;
};

}  // namespace hall
