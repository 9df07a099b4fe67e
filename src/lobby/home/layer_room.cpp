#include "lobby/home/layer_room.h"

#include "account/events/ui_activity.h"
#include "account/events/ui_luck_wheel.h"
#include "account/guide/ui_guide_action.h"
#include "account/notices/ui_notice.h"
#include "account/rewards/ui_task_guide.h"
#include "account/tasks/ui_task_day.h"
#include "core/protocol/game_auxi.h"
#include "core/protocol/game_lobby.h"
#include "core/protocol/game_push.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "game/room/client_pump.h"
#include "lobby/entry/command_bus.h"
#include "lobby/entry/room_entry.h"
#include "lobby/game_panel/ui_game_panel.h"
#include "lobby/home/fade.h"
#include "lobby/home/start_hints.h"
#include "lobby/home/ui_lobby_menu.h"
#include "lobby/home/ui_lobby_top_bar.h"
#include "lobby/room_list/room_list_layer.h"
#include "social/bugle/ui_bugle.h"
#include "social/friends/ui_friend_system.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr float bar_height = 100;
constexpr float slow_seconds = 0.4f, quick_seconds = 0.2f;
constexpr int z_behind = 1, z_in_front = 100, z_menu = 101, z_friends = 500;
// This channel shows its own exit screen even without a channel login.
constexpr int channel_with_own_exit = 17;

bool has_game_list() { return get_share_global_data()->have_module(module_bit::game_list); }

}  // namespace

layer_room::layer_room() = default;
layer_room::~layer_room() = default;

bool layer_room::init() {
    if (!Layout::init()) return false;
    auto* store = get_share_global_data();
    m_came_from_scene = store->get_curr_scene();
    store->set_curr_scene(scene_id::lobby);
    store->playground_offset = {};
    store->user_data.gold = store->user_data.body_gold;
    m_entry = construct<room_entry>();

    setSize(visible_size());
    m_menu = UILobbyMenu::create();
    addChild(m_menu, z_menu);
    add_background();
    m_top_bar = ui::add(this, UILobbyTopBar::create(m_menu, {this, &layer_room::on_btn_return}));
    add_lists();
    add_panels();
    observe_commands();

    schedulePump("update", 0.01f, {this, &layer_room::on_update});
    show_first_list();
    scheduleOnce("hints", slow_seconds, {this, &layer_room::on_show_hint});
    store->set_music_volume(store->get_music_volume());
    store->set_effects_volume(store->get_effects_volume());
    return true;
}

void layer_room::onExit() {
    m_entry->withdraw();
    Layout::onExit();
}

void layer_room::add_background() {
    auto* background = ui::add_image(this, "common_new/new_back.jpg", getSize().centre());
    background->setSize(getSize());
    ui::on_tap(background, m_menu, &UILobbyMenu::on_schedule_hide, ui::Sound::none);
}

void layer_room::add_lists() {
    m_game_panel = ui::add(this, UIGamePanel::create(), {0, bar_height});
    m_game_panel->setGameItemCallBack({this, &layer_room::enter_room_list});
    m_room_list = ui::add(this, room_list_layer::create(), {0, bar_height});
}

// The panels that live as long as the lobby does.
void layer_room::add_panels() {
    m_bugle = UIBugle::create_under_top_bar();
    m_bugle->setVisible(false);
    addChild(m_bugle, z_menu);
    if (get_share_global_data()->have_module_friend_system()) m_friends = UIFriendSystem::create();
    if (m_friends) addChild(m_friends, z_friends);
    ui::add(this, UINotice::create())->set_tips(m_top_bar->notice_dot());
    auto* rewards = ui::add(this, UITaskGuide::create());
    rewards->set_tips(m_top_bar->day_task_dot());
    rewards->update_tips();
    if (auto* tasks = UITaskDay::Instance()) tasks->set_tips(m_menu->task_dot());
}

void layer_room::observe_commands() {
    const auto on_do_task = [this](const Notification& command) { command_bus(*this, *m_entry).run(command.text); };
    ui::observe(this, notification::do_task, {this, on_do_task});
    ui::observe(this, notification::do_guide, {this, on_do_task});
    UIGuideAction::ShowPushedActions(this);
}

void layer_room::on_update(float seconds) {
    get_share_game_lobby()->update();
    update_common_clients(seconds);
    get_share_game_auxi()->update();
}

// Coming back from a room, the player finds the list that the room was chosen from.
void layer_room::show_first_list() {
    auto* store = get_share_global_data();
    int group = 0, game = 0;
    if (has_game_list()) {
        store->get_last_game(group, game);
        if (group == game && check_just_have_one_room(group)) {
            store->set_last_game(0, 0);
            group = 0;
        }
    } else if (!store->game_items.empty()) {
        group = store->game_items.front().id;
    }
    group == 0 ? show_game_list() : show_room_list(group, game);
}

void layer_room::show_game_list() {
    m_game_panel->setVisible(true);
    slide_bars_in();
}

void layer_room::show_room_list(int group_id, int game_id) {
    if (group_id == 0) return;
    open_room_list(group_id, game_id, slow_seconds);
    stop_fade(m_game_panel);
    m_game_panel->setVisible(false);
    m_top_bar->set_return_to_games(has_game_list());
    slide_bars_in();
}

void layer_room::enter_room_list(int group_id) {
    if (group_id == 0) return;
    open_room_list(group_id, 0, quick_seconds);
    bounce_bars();
}

void layer_room::leave_room_list() {
    m_current_group_id = 0;
    fade_tree_out(m_room_list, quick_seconds);
    m_game_panel->show_game_item();
    m_room_list->setZOrder(z_behind);
    m_game_panel->setZOrder(z_in_front);
    bounce_bars();
}

void layer_room::open_room_list(int group_id, int game_id, float fade_seconds) {
    m_current_group_id = group_id;
    m_room_list->show_room_list(group_id, game_id);
    fade_tree_in(m_room_list, fade_seconds, fade_seconds);
    m_room_list->setZOrder(z_in_front);
    m_game_panel->setZOrder(z_behind);
}

void layer_room::slide_bars_in() {
    const auto slide = [](Node* bar, float from, float to) {
        bar->stopAllActions();
        bar->setPositionY(from);
        bar->runAction(act::move_to(slow_seconds, {0, to}));
    };
    slide(m_menu, -bar_height, 0);
    slide(m_top_bar, getSize().height, getSize().height - bar_height);
}

// The return button changes its picture while the bars are off the screen.
void layer_room::bounce_bars() {
    const auto bounce = [](Node* bar, float away, float home, Callback<> while_away) {
        bar->stopAllActions();
        bar->runAction(act::sequence({act::move_to(quick_seconds, {0, away}), act::call(std::move(while_away)),
                                      act::move_to(quick_seconds, {0, home})}));
    };
    m_menu->on_schedule_hide();
    bounce(m_menu, -bar_height, 0, {});
    bounce(m_top_bar, getSize().height, getSize().height - bar_height,
           {this, [this] { m_top_bar->set_return_to_games(m_current_group_id != 0); }});
}

void layer_room::on_show_hint() {
    get_share_global_data()->request_user_data();
    start_hints::mark_waiting_task(m_menu->task_dot());
    play_welcome_messages();
    start_hints::warn_of_weak_password();
    start_hints::mark_new_activity(m_menu->activity_dot());
    if (m_came_from_scene != scene_id::game) start_hints::offer_hall_update();
    if (m_friends) m_friends->init_sql_data();
    start_hints::open_daily_popup();
}

void layer_room::play_welcome_messages() {
    for (const int id : {5, 6, 7}) {
        const auto text = get_share_global_data()->get_private_message_value(id);
        if (text.empty()) continue;
        if (m_came_from_scene == scene_id::logon) {
            get_share_game_push()->keep_message(struct_push_message::notice, text);
        }
        m_bugle->play_bugle(text);
    }
}

void layer_room::on_btn_return() {
    has_game_list() && m_current_group_id != 0 ? leave_room_list() : on_check_return_account();
}

void layer_room::on_check_return_account() {
    UIMessageBoxEx::ShowMessageBox(
        {.text = "确认退出当前账号吗？", .with_cancel = true, .on_ok = {this, &layer_room::on_btn_change_account}});
}

void layer_room::on_btn_change_account() {
    get_share_global_data()->set_auto_logon(false);
    get_share_global_data()->return_to_logon();
}

void layer_room::keyBackClicked() {
    if (UIActivity::CloseByBackKey() || UILuckWheel::CloseByBackKey()) return;
    const auto* store = get_share_global_data();
    const bool by_channel =
        store->check_have_channel_login() || store->lobby_base_info.channel_id == channel_with_own_exit;
    if (by_channel && class_tools::channel_logout({this, &layer_room::on_btn_return_ok})) return;
    class_tools::show_messagebox("点击确定后将退出游戏，是否要关闭？", "提示", 1,
                                 {this, &layer_room::on_btn_return_ok});
}

void layer_room::on_btn_return_ok() { Director::instance().end(); }

}  // namespace hall
