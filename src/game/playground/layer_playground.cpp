/*
 * Shows a room's tables in a scrolling list and keeps them in step with the room's events. Init
 * registers the layer with the game room, whose events about seats and tables first change
 * m_tables and then redraw the table's widget if its row currently has one. m_tables is thus the
 * lasting record, while the widgets are reused by the rows and refilled from it. Taps on a chair
 * or on quick start check the gold limits before the room is asked for a seat. The scroll position
 * is kept in the global data, so it outlives the layer.
 */
#include "game/playground/layer_playground.h"

#include <cmath>

#include "account/guide/ui_guide_action.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "game/playground/ui_ground_bank.h"
#include "game/playground/ui_playground_top_bar.h"
#include "game/playground/ui_table.h"
#include "game/room/client_pump.h"
#include "game/room/game_room.h"
#include "lobby/entry/sites.h"
#include "shop/offers/ui_simple_shop.h"
#include "shop/window/ui_shop.h"
#include "social/bugle/ui_bugle.h"
#include "ui/panel.h"

namespace hall {
namespace {

constexpr int z_above_tables = 100;
// What the server advises with a refused seat.
constexpr int open_shop = 1, open_bank = 2;

int own_id() { return static_cast<int>(get_share_global_data()->user_data.user_id); }
const tagUserData* own_record() { return get_share_game_room()->select_user_data(own_id()); }

// Without the shop module there is nothing to offer, so the player is just told that the gold is
// too little.
void offer_gold() {
    if (!get_share_global_data()->have_module_shop()) return UIHinting::ShowHinting("金币不足，无法加入游戏");
    UISimpleShop::ShowSimpleShop(1, 0);
}

void leave_room() {
    get_share_game_room()->close_room();
    get_share_game_room()->report_behavior(room_behavior::left_playground);
}

// Starts the room again with the game and room data that it already holds.
void schedule_reconnect() {
    auto* room = get_share_game_room();
    room->init_game_room(room->get_game_data(), room->get_room_data());
}

}  // namespace

bool layer_playground::init() {
    if (!Layout::init()) return false;
    get_share_global_data()->set_curr_scene(scene_id::playground);
    // The list and every table widget take their sizes from this layout, so it must be read before
    // they are made.
    m_layout = std::make_shared<playground_layout>(read_playground(get_share_game_room()->get_game_data().id));

    const Size size = visible_size();
    setSize(size);
    auto* background = ui::add_image(this, "common_new/ui_playground/gui.jpg", size.centre());
    background->setSize(size);
    background->setTouchEnabled(true);
    const UIPlaygroundTopBar::Handlers handlers{.on_return = [] { leave_room(); },
                                                .on_bank = {this, &layer_playground::on_btn_bank},
                                                .on_quick_start = {this, &layer_playground::on_btn_quick_start}};
    m_top_bar = ui::add(this, construct<UIPlaygroundTopBar>(handlers), {size.width / 2, size.height - 49});
    // Only the rows in view have tables, so every table of a large room can be reached without building them all.
    m_list = ui::add(this, TableView::create({size.width, size.height - 140}, m_layout->table_size.height));
    m_list->setTopDown(true);
    m_list->setCellFiller({this, &layer_playground::fill_row});
    // On the main layer, so that it opens above whatever else is there.
    m_bank = ui::instance<UIGroundBank>(z_above_tables);
    addChild(UIBugle::create_under_top_bar(), z_above_tables);

    schedule("update", 0.01f, {this, &layer_playground::on_update});
    // Registered after the list, the top bar and the bank exist, because the room's callbacks use
    // all of them.
    get_share_game_room()->set_game_playground_callback(this);
    UIGuideAction::ShowPushedActions(this);
    return true;
}

void layer_playground::onExit() {
    // Takes back the registration made in init, so that the room does not go on calling a layer
    // that has left the scene.
    get_share_game_room()->withdraw_playground_callback(this);
    Layout::onExit();
}

void layer_playground::on_update(float seconds) { update_common_clients(seconds); }

// The package, not the room, says how many chairs a table shows.
void layer_playground::set_table_sit(int table_count, int /*chair_count*/) {
    // The count must be set before the list is reloaded, since the number of rows is worked out
    // from m_tables.
    init_table(table_count);
    layout_playground();
}

void layer_playground::init_table(int table_count) { m_tables.reset(table_count); }

void layer_playground::layout_playground() { m_list->reloadData(row_count()); }

// Rounds up, so a partly filled last row counts: 10 tables at 3 to a line give (10 + 2) / 3 = 4
// rows.
int layer_playground::row_count() const { return (m_tables.size() + m_layout->line_count - 1) / m_layout->line_count; }

// A row's tables are made once and then show whichever tables the row is given.
void layer_playground::fill_row(Layout* row, int index) {
    const Size table = m_layout->table_size;
    const auto columns = static_cast<float>(m_layout->line_count);
    // Spreads the spare width evenly between the tables and at both edges. Three tables 300 wide
    // on a width of 1280 leave 380, so each of the four gaps is 95. If the tables are too wide,
    // the gap is 0.
    const float gap = std::floor(std::max(0.f, getSize().width - table.width * columns) / (columns + 1));
    for (int column = 0; column < m_layout->line_count; ++column) {
        if (std::ssize(row->getChildren()) <= column) {
            const Callback<int, int> on_chair_chosen{this, &layer_playground::on_btn_sit_down};
            ui::add(row, construct<UITable>(m_layout, on_chair_chosen),
                    {gap + static_cast<float>(column) * (table.width + gap), 0});
        }
        auto* shown = static_cast<UITable*>(row->getChildren()[column].get());
        // Tables are numbered along the rows: with 3 to a line, row 2 holds 6, 7 and 8. Places in
        // the last row that have no table are hidden, not removed, because the row may be reused
        // for a full one.
        const int id = index * m_layout->line_count + column;
        shown->setVisible(m_tables.contains(id));
        if (shown->isVisible()) shown->show(id, m_tables, m_tables.rule(id));
    }
}

// Gives null for an unknown id and for a table whose row has no cell now. Callers therefore change
// m_tables in any case and treat the widget as optional; fill_row shows the stored state once the
// row comes into view.
UITable* layer_playground::shown_table(int id) const {
    if (!m_tables.contains(id)) return nullptr;
    const auto* row = m_list->cellAtIndex(id / m_layout->line_count);
    const int column = id % m_layout->line_count;
    return row && column < std::ssize(row->getChildren()) ? static_cast<UITable*>(row->getChildren()[column].get())
                                                          : nullptr;
}

// A chair may have changed hands more than once: the table shows afresh who sits where now.
void layer_playground::refresh_table(int id) {
    if (auto* shown = shown_table(id)) shown->show(id, m_tables, m_tables.rule(id));
}

void layer_playground::set_table_rule(const std::string& rule) {
    m_tables.set_rule(rule);
    // Rows without a cell are skipped, since they read the new rule when they are filled.
    for (int row = 0; row < row_count(); ++row) {
        if (auto* cell = m_list->cellAtIndex(row)) fill_row(cell, row);
    }
}

void layer_playground::set_table_lock(int table, bool lock) {
    m_tables.set_lock(table, lock);
    if (auto* shown = shown_table(table)) shown->set_lock(lock);
}

void layer_playground::set_table_status(int table, int status) {
    m_tables.set_status(table, status);
    if (auto* shown = shown_table(table)) shown->set_table_status(status);
}

void layer_playground::on_table_status(int table, int status, bool lock) {
    set_table_lock(table, lock);
    set_table_status(table, status);
}

void layer_playground::on_player_enter(const tagUserData& user) {
    const bool is_player = user.user_id == own_id();
    // Done before the table is checked, so the top bar is right even when the own player has no
    // table.
    if (is_player) set_in_game(user.user_status == user_status::playing);
    if (!m_tables.contains(user.table_id)) return;
    // The move is recorded before anything is redrawn. sit_down returns a table id, so that table
    // is refreshed as well as the one where the user sits now.
    refresh_table(m_tables.sit_down(user));
    refresh_table(user.table_id);
    if (is_player) scroll_to_own_table(user.table_id);
}

void layer_playground::on_player_status(const tagUserData& user, int kind) {
    if (!m_tables.contains(user.table_id)) return;
    // Whoever stands up still has the status of the chair that was left.
    if (user.user_id == own_id()) set_in_game(user.user_status == user_status::playing && kind != seat_event::stood_up);

    if (kind == seat_event::stood_up) return deal_player_stand_up(user);
    if (kind == seat_event::sat_down) return deal_player_sit_down(user);
    // The kind is either a seat event, handled above, or a user status; values outside this range
    // are ignored.
    if (kind >= user_status::ready && kind <= user_status::offline) deal_player_change_status(user);
}

void layer_playground::deal_player_stand_up(const tagUserData& user) {
    // Forgets the kept position, so the next entry scrolls to the table instead of going back to
    // the old place.
    if (user.user_id == own_id()) get_share_global_data()->playground_offset = {};
    m_tables.stand_up(user);
    refresh_table(user.table_id);
}

void layer_playground::deal_player_sit_down(const tagUserData& user) {
    if (user.user_id == own_id()) save_offset();
    refresh_table(m_tables.sit_down(user));
    refresh_table(user.table_id);
}

void layer_playground::deal_player_change_status(const tagUserData& user) {
    m_tables.update(user);
    // Status and score are changed in place here, without showing the whole table afresh.
    if (auto* shown = shown_table(user.table_id)) {
        shown->on_player_change_status(user);
        shown->on_player_score(user);
    }
}

void layer_playground::on_player_score(const tagUserData& user) {
    m_tables.update(user);
    if (auto* shown = shown_table(user.table_id)) shown->on_player_score(user);
}

void layer_playground::set_in_game(bool in_game) {
    m_in_game = in_game;
    m_top_bar->set_in_game(in_game);
}

void layer_playground::save_offset() { get_share_global_data()->playground_offset = m_list->getContentOffset(); }

// A position kept from before is restored as it was, and a height of 0 counts as none kept.
// Otherwise the list jumps to the row of the table, and that position is kept.
void layer_playground::scroll_to_own_table(int table) {
    const Point saved = get_share_global_data()->playground_offset;
    if (saved.y != 0) return m_list->setContentOffset(saved);

    const float height = m_layout->table_size.height;
    const float range = static_cast<float>(row_count() - 1) * height;
    const float content = std::max(m_list->getSize().height, static_cast<float>(row_count()) * height);
    const int row = table / m_layout->line_count;
    // Heights count from the bottom, while row 0 is at the top. With 10 rows of 200 and a view of
    // 600, row 4 lies at 2000 - 1000 = 1000, and (1800 - 1000) * 100 / 1800 scrolls about 44
    // percent down. A single row makes the range 0, which must not be divided by.
    const float table_y = content - static_cast<float>(row + 1) * height;
    if (range > 0) m_list->jumpToPercentVertical((range - table_y) * 100 / range);
    save_offset();
}

void layer_playground::on_btn_sit_down(int table, int chair) {
    const auto* own = own_record();
    if (!own) return;
    // The gold limits apply to a player without a seat; one who already sits may change chairs
    // without being checked again.
    if (!own->has_table() || own->chair_id == no_seat) {
        const auto gold = get_share_global_data()->user_data.gold;
        const auto& rule = m_tables.rule(table);
        // A player with no gold at all is turned away even if the table's minimum is 0.
        if (gold < rule.min_gold || gold == 0) return offer_gold();
        // A negative maximum means that the table has no upper limit. With a maximum of 50000, a
        // player holding 60000 is asked to put some away first.
        if (rule.max_gold >= 0 && gold > rule.max_gold) return ask_to_save_gold();
    }
    save_offset();
    get_share_game_room()->sit_down(table, chair);
}

void layer_playground::on_btn_quick_start() {
    if (!own_record()) return;
    // Quick start names no table, so the limits of the room are tested instead of a table's rule.
    const auto limit = enter_site_test(change_room_2_site_data(get_share_game_room()->get_room_data()));
    if (limit == site_limit::too_much) return ask_to_save_gold();
    // Every refusal other than too much gold is answered with the offer of gold.
    if (limit != site_limit::may_enter) return offer_gold();
    save_offset();
    get_share_game_room()->sit_down();
}

void layer_playground::ask_to_save_gold() {
    UIMessageBoxEx::ShowMessageBox(
        {.text = "您的金币已经超出游戏桌上限，请将部分金币存入保险柜！", .on_ok = {m_bank, &UIGroundBank::show_bank}});
}

void layer_playground::on_btn_bank() {
    // The bank stays closed to a player in a game; m_in_game follows the own player's status
    // events.
    m_in_game ? UIHinting::ShowHinting("游戏中，无法进行保险箱操作。") : m_bank->show_bank();
}

void layer_playground::on_bank_query(std::int64_t bank_gold, std::int64_t hand_gold, int unit) {
    m_bank->on_bank_query(bank_gold, hand_gold, unit);
}

void layer_playground::on_bank_access(std::int64_t /*bank_gold*/, std::int64_t hand_gold, const std::string& text) {
    m_bank->on_bank_access(hand_gold, text);
}

void layer_playground::on_bank_access_error(int /*code*/, const std::string& text) {
    // The request ends in failure too, so the bank must be told before the hint is shown.
    m_bank->end_request();
    UIHinting::ShowHinting(text);
}

void layer_playground::on_enter_finish(int type, const std::string& text, int extra) {
    switch (type) {
        case room_result::connect_failed:
        case room_result::logon_refused:
            UILoading::ShowLoading(false);
            // The room is left only when the player confirms the message.
            return UIMessageBoxEx::ShowMessageBox({.text = text, .ok_text = "我知道了", .on_ok = &leave_room});
        case room_result::seat_refused: return on_seat_refused(text, extra);
        case room_result::connection_lost:
            m_bank->on_connection_lost();
            // Reconnecting is put off for a moment, so the room is not started again from inside
            // its own callback.
            return scheduleOnce("reconnect", 0.01f, &schedule_reconnect);
        case room_result::room_closed: leave_room(); return class_tools::show_messagebox(text, "提示");
        default: return;
    }
}

// The reason is always shown; the advice sent along may also open the shop or the bank, and any
// other value opens nothing.
void layer_playground::on_seat_refused(const std::string& text, int action) {
    UILoading::ShowLoading(false);
    UIHinting::ShowHinting(text);
    if (action == open_shop) UIShop::ShowShop(true);
    if (action == open_bank) m_bank->show_bank();
}

}  // namespace hall
