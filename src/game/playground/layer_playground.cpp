#include "game/playground/layer_playground.h"

#include <cmath>

#include "account/guide/ui_guide_action.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "game/playground/ui_ground_bank.h"
#include "game/playground/ui_playground_top_bar.h"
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
// Twice as many as one message can give the states of. A room may claim 65535, and each is dozens of widgets.
constexpr int most_tables = 512;
// What the server advises with a refused seat.
constexpr int open_shop = 1, open_bank = 2;

int own_id() { return static_cast<int>(get_share_global_data()->user_data.user_id); }
const tagUserData* own_record() { return get_share_game_room()->select_user_data(own_id()); }

void offer_gold() {
    if (!get_share_global_data()->have_module_shop()) return UIHinting::ShowHinting("金币不足，无法加入游戏");
    UISimpleShop::ShowSimpleShop(1, 0);
}

void leave_room() {
    get_share_game_room()->close_room();
    get_share_game_room()->report_behavior(room_behavior::left_playground);
}

void schedule_reconnect() {
    auto* room = get_share_game_room();
    room->init_game_room(room->get_game_data(), room->get_room_data());
}

}  // namespace

bool layer_playground::init() {
    if (!Layout::init()) return false;
    get_share_global_data()->set_curr_scene(scene_id::playground);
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
    m_list = ui::add_scroll_view(this, {size.width, size.height - 140});
    m_list->setBounceEnabled(true);
    // On the main layer, so that it opens above whatever else is there.
    m_bank = ui::instance<UIGroundBank>(z_above_tables);
    addChild(UIBugle::create_under_top_bar(), z_above_tables);

    schedule("update", 0.01f, {this, &layer_playground::on_update});
    get_share_game_room()->set_game_playground_callback(this);
    UIGuideAction::ShowPushedActions(this);
    return true;
}

void layer_playground::onExit() {
    get_share_game_room()->withdraw_playground_callback(this);
    Layout::onExit();
}

void layer_playground::on_update(float seconds) { update_common_clients(seconds); }

// The package, not the room, says how many chairs a table shows.
void layer_playground::set_table_sit(int table_count, int /*chair_count*/) {
    init_table(table_count);
    layout_playground();
}

void layer_playground::init_table(int table_count) {
    m_tables.release_all();
    table_count = std::min(table_count, most_tables);
    for (int id = 0; id < table_count; ++id) m_tables.take([this, id] { return add_table(id); })->clear();
}

UITable* layer_playground::add_table(int id) {
    const Callback<int> on_chair_chosen{this, [this, id](int chair) { on_btn_sit_down(id, chair); }};
    return ui::add(m_list, construct<UITable>(m_layout, on_chair_chosen));
}

void layer_playground::layout_playground() {
    const Size table = m_layout->table_size;
    const auto columns = static_cast<float>(m_layout->line_count);
    const float gap = std::floor(std::max(0.f, getSize().width - table.width * columns) / (columns + 1));
    ui::place_in_grid(
        m_list, m_tables,
        {.columns = m_layout->line_count, .cell = {table.width + gap, table.height}, .first = {gap, table.height}});
}

UITable* layer_playground::find_table(int id) const {
    return id >= 0 && id < std::ssize(m_tables) ? m_tables[id] : nullptr;
}

void layer_playground::set_table_rule(const std::string& rule) {
    for (int id = 0; id < std::ssize(m_tables); ++id) {
        table_rule limits;
        class_tools::GetRuleInfo(rule, id, limits.max_gold, limits.min_gold, limits.label);
        m_tables[id]->set_table_rule(std::move(limits));
    }
}

void layer_playground::set_table_lock(int table, bool lock) {
    if (auto* found = find_table(table)) found->set_lock(lock);
}

void layer_playground::set_table_status(int table, int status) {
    if (auto* found = find_table(table)) found->set_table_status(status);
}

void layer_playground::on_table_status(int table, int status, bool lock) {
    set_table_lock(table, lock);
    set_table_status(table, status);
}

void layer_playground::on_player_enter(const tagUserData& user) {
    const bool is_player = user.user_id == own_id();
    if (is_player) set_in_game(user.user_status == user_status::playing);
    auto* table = find_table(user.table_id);
    if (!table) return;
    table->on_player_sit_down(user);
    if (is_player) scroll_to_own_table(*table);
}

void layer_playground::on_player_status(const tagUserData& user, int kind) {
    auto* table = find_table(user.table_id);
    if (!table) return;
    // Whoever stands up still has the status of the chair that was left.
    if (user.user_id == own_id()) set_in_game(user.user_status == user_status::playing && kind != seat_event::stood_up);

    if (kind == seat_event::stood_up) return deal_player_stand_up(*table, user);
    if (kind == seat_event::sat_down) return deal_player_sit_down(*table, user);
    if (kind >= user_status::ready && kind <= user_status::offline) deal_player_change_status(*table, user);
}

void layer_playground::deal_player_stand_up(UITable& table, const tagUserData& user) {
    if (user.user_id == own_id()) get_share_global_data()->playground_offset = {};
    table.on_player_stand_up(user);
}

void layer_playground::deal_player_sit_down(UITable& table, const tagUserData& user) {
    if (user.user_id == own_id()) save_offset();
    table.on_player_sit_down(user);
}

void layer_playground::deal_player_change_status(UITable& table, const tagUserData& user) {
    table.on_player_change_status(user);
    table.on_player_score(user);
}

void layer_playground::on_player_score(const tagUserData& user) {
    if (auto* table = find_table(user.table_id)) table->on_player_score(user);
}

void layer_playground::set_in_game(bool in_game) {
    m_in_game = in_game;
    m_top_bar->set_in_game(in_game);
}

void layer_playground::save_offset() { get_share_global_data()->playground_offset = m_list->getContentOffset(); }

void layer_playground::scroll_to_own_table(const UITable& table) {
    const Point saved = get_share_global_data()->playground_offset;
    if (saved.y != 0) return m_list->setContentOffset(saved);

    const auto rows_below_first = static_cast<float>((m_tables.size() - 1) / m_layout->line_count);
    const float range = rows_below_first * m_layout->table_size.height;
    if (range > 0) m_list->jumpToPercentVertical((range - table.getPosition().y) * 100 / range);
    save_offset();
}

void layer_playground::on_btn_sit_down(int table, int chair) {
    const auto* own = own_record();
    if (!own) return;
    if (!own->has_table() || own->chair_id == no_seat) {
        const auto gold = get_share_global_data()->user_data.gold;
        const auto& rule = m_tables[table]->rule();
        if (gold < rule.min_gold || gold == 0) return offer_gold();
        if (rule.max_gold >= 0 && gold > rule.max_gold) return ask_to_save_gold();
    }
    save_offset();
    get_share_game_room()->sit_down(table, chair);
}

void layer_playground::on_btn_quick_start() {
    if (!own_record()) return;
    const auto limit = enter_site_test(change_room_2_site_data(get_share_game_room()->get_room_data()));
    if (limit == site_limit::too_much) return ask_to_save_gold();
    if (limit != site_limit::may_enter) return offer_gold();
    save_offset();
    get_share_game_room()->sit_down();
}

void layer_playground::ask_to_save_gold() {
    UIMessageBoxEx::ShowMessageBox(
        {.text = "您的金币已经超出游戏桌上限，请将部分金币存入保险柜！", .on_ok = {m_bank, &UIGroundBank::show_bank}});
}

void layer_playground::on_btn_bank() {
    m_in_game ? UIHinting::ShowHinting("游戏中，无法进行保险箱操作。") : m_bank->show_bank();
}

void layer_playground::on_bank_query(std::int64_t bank_gold, std::int64_t hand_gold, int unit) {
    m_bank->on_bank_query(bank_gold, hand_gold, unit);
}

void layer_playground::on_bank_access(std::int64_t /*bank_gold*/, std::int64_t hand_gold, const std::string& text) {
    m_bank->on_bank_access(hand_gold, text);
}

void layer_playground::on_bank_access_error(int /*code*/, const std::string& text) {
    m_bank->end_request();
    UIHinting::ShowHinting(text);
}

void layer_playground::on_enter_finish(int type, const std::string& text, int extra) {
    switch (type) {
        case room_result::connect_failed:
        case room_result::logon_refused:
            UILoading::ShowLoading(false);
            return UIMessageBoxEx::ShowMessageBox({.text = text, .ok_text = "我知道了", .on_ok = &leave_room});
        case room_result::seat_refused: return on_seat_refused(text, extra);
        case room_result::connection_lost:
            m_bank->on_connection_lost();
            return scheduleOnce("reconnect", 0.01f, &schedule_reconnect);
        case room_result::room_closed: leave_room(); return class_tools::show_messagebox(text, "提示");
        default: return;
    }
}

void layer_playground::on_seat_refused(const std::string& text, int action) {
    UILoading::ShowLoading(false);
    UIHinting::ShowHinting(text);
    if (action == open_shop) UIShop::ShowShop(true);
    if (action == open_bank) m_bank->show_bank();
}

}  // namespace hall
