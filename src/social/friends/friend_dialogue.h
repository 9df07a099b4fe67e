// The conversation with one partner: the stored lines, read once, and those that have come since.
#pragma once

#include <optional>

#include "core/hall.h"
#include "core/store/records.h"
#include "engine/widgets/scroll_view.h"

namespace hall {

class UILabelEx;

class FriendDialogue : public Layout {
public:
    static FriendDialogue* create() { return make<FriendDialogue>(); }
    bool init() override;

    void set_chat_user(const struct_friend_data& partner) { m_partner = partner; }
    // Lays the lines out and shows the latest.
    void show_dialogue();
    // The line takes its place at the next show_dialogue.
    void insert_chat(const struct_friend_chat& line);

private:
    void load_history();
    void update_dialogue();

    struct_friend_data m_partner;
    UILabelEx* m_header = nullptr;
    ScrollView* m_view = nullptr;
    std::vector<Node*> m_lines;
    std::optional<std::int64_t> m_last_time;
    bool m_history_loaded = false;
};

}  // namespace hall
