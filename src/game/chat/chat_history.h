// The chat page's list of what was last said at the table. Voice messages can be played from it.
#pragma once

#include <deque>

#include "core/hall.h"
#include "engine/widgets/scroll_view.h"

namespace hall {

enum class chat_type { text, emotion, voice };

struct struct_record_chat {
    std::string name;
    std::string text;  // or the voice file's name
    chat_type type = chat_type::text;
    int value = -1;  // the emotion's number, or the voice's seconds
};

class chat_history : public ScrollView {
public:
    // A record without a name is dropped.
    void add(const struct_record_chat& record);

private:
    Node* add_row(const struct_record_chat& record);
    void place_rows();

    std::deque<Node*> m_rows;
};

}  // namespace hall
