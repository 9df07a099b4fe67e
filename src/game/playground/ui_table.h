// One table of the playground in view, with its chairs, its lock and its rule. As the list scrolls, the same widget
// shows one table after another.
#pragma once

#include "game/playground/playground_tables.h"
#include "game/playground/ui_chair.h"

namespace engine {
class Label;
}

namespace hall {

class UITable : public Layout {
public:
    // The callback gets the table shown and the index of the chair that was tapped.
    UITable(std::shared_ptr<const playground_layout> layout, const Callback<int, int>& on_chair_chosen);

    // Shows the table `id` as the room has it.
    void show(int id, const playground_tables& tables, const table_rule& rule);
    int table_id() const { return m_id; }
    // Empty, unlocked and without a rule.
    void clear();
    void set_lock(bool lock);
    void set_table_status(int status);
    void set_table_rule(const table_rule& rule);

    // Each acts on the user's chair, if the table has it.
    void on_player_sit_down(const tagUserData& user);
    void on_player_stand_up(const tagUserData& user);
    void on_player_change_status(const tagUserData& user);
    void on_player_score(const tagUserData& user);

private:
    UIChair* chair_of(const tagUserData& user) const;

    const std::shared_ptr<const playground_layout> m_layout;
    ImageView *m_background, *m_lock;
    Label* m_rule_label;
    std::vector<UIChair*> m_chairs;
    int m_id = 0;
};

}  // namespace hall
