/*
 * Turns each chat line into a widget when it is inserted, and stacks all the widgets afresh, in
 * the order of insertion, whenever the dialogue is shown. Until that layout has run, an inserted
 * line has no place of its own.
 */
#include "social/friends/friend_dialogue.h"

#include "core/store/global_data.h"
#include "social/friends/chat_item.h"
#include "social/friends/friend_kit.h"

namespace hall {

bool FriendDialogue::init() {
    if (!Layout::init()) return false;
    setSize({490, 504});
    m_header = ui::add_label(this, "", 26, {115, 69, 31}, {248, 486});
    m_view = ui::add_scroll_view(this, {496, 465});
    m_view->setBounceEnabled(true);
    return true;
}

void FriendDialogue::show_dialogue() {
    m_header->setTextEx(friend_kit::name_with_id(m_partner), 480, text_fit::cut_middle);
    if (!std::exchange(m_history_loaded, true)) load_history();
    update_dialogue();
}

void FriendDialogue::load_history() {
    std::vector<struct_friend_chat> history;
    get_share_global_data()->select_friend_chat(history, m_partner.userid);
    for (const auto& line : history) insert_chat(line);
}

void FriendDialogue::insert_chat(const struct_friend_chat& line) {
    constexpr int longest_unmarked_pause = 300;
    // The pause is counted from the previous line, marked or not: after a first line at 1000, one
    // at 1300 goes unmarked and one at 1601 gets its time, since 301 exceeds 300.
    const bool with_time = !m_last_time || line.deadline - *m_last_time > longest_unmarked_pause;
    m_last_time = line.deadline;
    m_lines.push_back(ui::add(m_view, ChatItem::create(m_partner, line, with_time)));
}

void FriendDialogue::update_dialogue() {
    float height = 0;
    for (const auto* line : m_lines) height += line->getSize().height;
    m_view->setInnerContainerSize({m_view->getSize().width, height});

    // Read back from the container, so that the first line starts at its real top even if that is
    // higher than the sum.
    float y = m_view->getInnerContainerSize().height;
    for (auto* line : m_lines) {
        y -= line->getSize().height;
        line->setPosition({3, y});
    }
    m_view->jumpToBottom();
}

}  // namespace hall
