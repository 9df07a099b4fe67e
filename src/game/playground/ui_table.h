// One table of the playground, with its chairs, its lock and the gold that it asks for.
#pragma once

#include "game/playground/ui_chair.h"

namespace engine {
class Label;
}

namespace hall {

struct table_rule {
    int min_gold = 0;
    int max_gold = -1;  // negative: no upper bound
    std::string label;
};

class UITable : public Layout {
public:
    // The callback gets the index of the chair that was tapped.
    UITable(std::shared_ptr<const playground_layout> layout, const Callback<int>& on_chair_chosen);

    // Empty, unlocked and without a rule.
    void clear();
    void set_lock(bool lock);
    void set_table_status(int status);
    void set_table_rule(table_rule rule);
    const table_rule& rule() const { return m_rule; }

    // Each acts on the user's chair, if the table has it.
    void on_player_sit_down(const tagUserData& user);
    void on_player_stand_up(const tagUserData& user);
    void on_player_change_status(const tagUserData& user);
    void on_player_score(const tagUserData& user);

protected:
    void drawTree(Renderer& renderer, const Transform& transform) override;

private:
    UIChair* chair_of(const tagUserData& user) const;

    const std::shared_ptr<const playground_layout> m_layout;
    ImageView *m_background, *m_lock;
    Label* m_rule_label;
    std::vector<UIChair*> m_chairs;
    table_rule m_rule;
};

}  // namespace hall
