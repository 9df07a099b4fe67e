// The playground: a room's tables as a scrolling grid, kept current by the room client, and the ways to a seat.
#pragma once

#include "core/hall.h"
#include "engine/widgets/table_view.h"
#include "game/playground/playground_layout.h"
#include "game/playground/playground_tables.h"
#include "game/room/room_callbacks.h"

namespace hall {

class UIGroundBank;
class UIPlaygroundTopBar;
class UITable;

class layer_playground : public Layout, public class_game_playground_callback {
public:
    bool init() override;
    void onExit() override;

    void set_table_sit(int table_count, int chair_count) override;
    void set_table_rule(const std::string& rule) override;
    void set_table_lock(int table, bool lock) override;
    void set_table_status(int table, int status) override;
    void on_table_status(int table, int status, bool lock) override;
    void on_player_enter(const tagUserData& user) override;
    void on_player_status(const tagUserData& user, int kind) override;
    void on_player_score(const tagUserData& user) override;
    void on_bank_query(std::int64_t bank_gold, std::int64_t hand_gold, int unit) override;
    void on_bank_access(std::int64_t bank_gold, std::int64_t hand_gold, const std::string& text) override;
    void on_bank_access_error(int code, const std::string& text) override;
    void on_enter_finish(int type, const std::string& text, int extra) override;

private:
    void on_update(float seconds);
    void init_table(int table_count);
    void layout_playground();
    void fill_row(Layout* row, int index);
    int row_count() const;
    // Null for a table out of view.
    UITable* shown_table(int id) const;
    void refresh_table(int id);

    void deal_player_stand_up(const tagUserData& user);
    void deal_player_sit_down(const tagUserData& user);
    void deal_player_change_status(const tagUserData& user);
    void set_in_game(bool in_game);
    void save_offset();
    void scroll_to_own_table(int table);

    void on_btn_sit_down(int table, int chair);
    void on_btn_quick_start();
    void on_btn_bank();
    void ask_to_save_gold();
    void on_seat_refused(const std::string& text, int action);

    std::shared_ptr<const playground_layout> m_layout;
    UIPlaygroundTopBar* m_top_bar = nullptr;
    TableView* m_list = nullptr;
    playground_tables m_tables;
    UIGroundBank* m_bank = nullptr;
    bool m_in_game = false;
};

}  // namespace hall
