#include "game/playground/ui_table.h"

#include "game/room/user_data.h"
#include "ui/panel.h"

namespace hall {

UITable::UITable(std::shared_ptr<const playground_layout> layout, const Callback<int, int>& on_chair_chosen)
    : m_layout(std::move(layout)) {
    setSize(m_layout->table_size);
    m_background = ui::add_nine_slice(this, m_layout->picture("ui_table_bg_1"), getSize(), getSize().centre());
    m_lock = ui::add_image(m_background, m_layout->picture("ui_lock"), m_layout->lock);
    m_lock->setZOrder(1);
    auto* plate = ui::add_image(m_background, m_layout->picture("ui_table_rule"), m_layout->label);
    m_rule_label = ui::add_label(plate, "", 18, {231, 201, 144});
    for (int i = 0; i < std::ssize(m_layout->chairs); ++i) {
        m_chairs.push_back(construct<UIChair>(m_layout, i, [this, on_chair_chosen, i] { on_chair_chosen(m_id, i); }));
        m_background->addChild(m_chairs.back());
    }
}

void UITable::show(int id, const playground_tables& tables, const table_rule& rule) {
    m_id = id;
    clear();
    set_lock(tables.is_locked(id));
    set_table_status(tables.status(id));
    set_table_rule(rule);
    for (const auto& [chair, user] : tables.seated(id)) on_player_sit_down(user);
}

void UITable::clear() {
    for (auto* chair : m_chairs) chair->set_player_stand_up();
    set_lock(false);
    set_table_status(0);
    set_table_rule({});
}

void UITable::set_lock(bool lock) { m_lock->setVisible(lock); }

void UITable::set_table_status(int status) {
    m_background->loadTexture(m_layout->picture(status == 0 ? "ui_table_bg_1" : "ui_table_bg_2"));
}

void UITable::set_table_rule(const table_rule& rule) { m_rule_label->setText(rule.label); }

void UITable::on_player_sit_down(const tagUserData& user) {
    if (auto* chair = chair_of(user)) chair->set_player_sit_down(user);
}

void UITable::on_player_stand_up(const tagUserData& user) {
    if (auto* chair = chair_of(user)) chair->set_player_stand_up();
}

void UITable::on_player_change_status(const tagUserData& user) {
    if (auto* chair = chair_of(user)) chair->update_status(user.user_status);
}

void UITable::on_player_score(const tagUserData& user) {
    if (auto* chair = chair_of(user)) chair->update_score(user.gold);
}

UIChair* UITable::chair_of(const tagUserData& user) const {
    const int index = user.chair_id;
    return index >= 0 && index < std::ssize(m_chairs) ? m_chairs[index] : nullptr;
}

}  // namespace hall
