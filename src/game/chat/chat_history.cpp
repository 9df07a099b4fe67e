/*
 * Keeps the latest chat lines as rows in a scrolling container, the oldest at the top. Adding a
 * record first drops the oldest row if the list is full, then builds the new row, lays all rows
 * out again and scrolls to the bottom. The deque holds the same rows as the container, so both
 * must change together.
 */
#include "game/chat/chat_history.h"

#include "core/tools/tools.h"
#include "game/chat/chat_bar.h"
#include "game/chat/ui_game_chat_talk.h"
#include "ui/panel.h"
#include "ui/widgets/emotions.h"

namespace hall {

namespace {

constexpr std::size_t most_rows = 50;
constexpr float text_width = 322, line_height = 40, row_gap = 10, top_margin = 5;

// A label 24 high gives 34 and is raised to 40, while one 58 high takes 68.
float height_of(const Node* row) { return std::max(row->getSize().height + row_gap, line_height); }

}  // namespace

// The other rows stay, so that a new line does not cut off a voice that is playing.
void chat_history::add(const struct_record_chat& record) {
    if (record.name.empty()) return;
    if (m_rows.size() == most_rows) {
        m_rows.front()->removeFromParent();
        m_rows.pop_front();
    }
    m_rows.push_back(add_row(record));
    place_rows();
    jumpToBottom();
}

Node* chat_history::add_row(const struct_record_chat& record) {
    auto* label = ui::add_label(this, record.name + "：", 24, chat_text_color, {}, anchor::top_left);
    // The label is anchored at its top left, so this point lies just right of the name and halfway
    // down it.
    const Point after_name{label->getSize().width, -label->getSize().height / 2};
    switch (record.type) {
        case chat_type::text:
            label->setText(label->getText() + class_tools::string_replace_key(record.text, "\n", ""));
            label->setTextAreaSize({text_width, 0});
            break;
        case chat_type::emotion:
            ui::add_image(label, emotion::icon_file(record.value), after_name, anchor::left)->setScale(0.8f);
            break;
        case chat_type::voice:
            ui::add(label, UIGameChatTalk::create(), after_name)
                ->show_talk({record.text, record.value}, UIGameChatTalk::in_history);
            break;
    }
    return label;
}

void chat_history::place_rows() {
    float height = top_margin;
    for (const auto* row : m_rows) height += height_of(row);
    setInnerContainerSize({getSize().width, height});

    float y = getInnerContainerSize().height - top_margin;
    for (auto* row : m_rows) {
        row->setPosition({10, y});
        y -= height_of(row);
    }
}

}  // namespace hall
