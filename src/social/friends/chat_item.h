// One line of a private conversation: a speech bubble beside its writer's head, with the time above it after a pause.
#pragma once

#include "core/hall.h"
#include "core/store/records.h"
#include "engine/widgets/layout.h"

namespace hall {

// Whether a tap on the line may run this command. Those that open an address or send an SMS have the player's password
// and session filled in, so they are the system account's alone.
bool may_run_chat_action(const struct_friend_chat& line, std::string_view command);

class ChatItem : public Layout {
public:
    static ChatItem* create(const struct_friend_data& partner, const struct_friend_chat& line, bool with_time) {
        return make<ChatItem>(partner, line, with_time);
    }
    using Layout::init;
    bool init(const struct_friend_data& partner, const struct_friend_chat& line, bool with_time);

private:
    Node* make_content(const struct_friend_chat& line);
    void lay_out_speech(const struct_friend_data& writer, bool own, Node* content);
    void lay_out_notice(Node* content);
    void add_time_row(std::int64_t time);
    void on_btn_item();

    std::string m_action;
};

}  // namespace hall
