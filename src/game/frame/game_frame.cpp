// The game frame: its start, its pump, and the ways out of a game.
#include "game/frame/game_frame.h"

#include "account/guide/ui_guide_action.h"
#include "core/protocol/game_lobby.h"
#include "core/protocol/game_push.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "game/room/client_pump.h"
#include "game/room/game_room.h"
#include "ui/panel.h"
#include "ui/widgets/ui_way_out.h"

namespace hall {
namespace {

constexpr float tick = 0.01f;
// The scripts schedule on this layout too, so these names stay out of their way.
constexpr auto pump_timer = "class_game_frame.update", finish_timer = "class_game_frame.finish";

bool room_has_playground() { return get_share_game_room()->get_room_data().room_kind & room_bit::playground; }

}  // namespace

// The frame begins with its messages paused and does not resume them itself; that is left to
// whoever calls restore_message().
bool class_game_frame::init() {
    if (!Layout::init()) return false;
    get_share_global_data()->set_curr_scene(scene_id::game);
    get_share_global_data()->set_game_frame(this);
    ui::observe(this, notification::app_delegate, &class_game_frame::on_do_lua_function);
    UIGuideAction::ShowPushedActions(this);
    pause_message();
    return true;
}

// The room holds this frame as a raw callback target, so both registrations are withdrawn on exit.
// The final close_frame() may be the second one on the same way out.
void class_game_frame::onExit() {
    Layout::onExit();
    get_share_game_room()->withdraw_frame_callback(this);
    get_share_game_room()->withdraw_room_callback(this);
    get_share_game_push()->leave_room();
    // The next scene's frame may have registered in init() before this one exits, so the pointer
    // is cleared only if it still names this frame.
    if (auto* store = get_share_global_data(); store->get_game_frame() == this) store->set_game_frame(nullptr);
    close_frame();
}

void class_game_frame::start_scripts(int game_id) {
    // on_click_back() reads this flag to decide whether there is a script to ask at all.
    m_scripts_started = m_scripts.start(game_id, this, {this, &class_game_frame::on_scripts_stopped});
}

// The package has ended, and the table cannot go on without it.
void class_game_frame::on_scripts_stopped() {
    // Cleared before the closing starts, so that a back key pressed meanwhile no longer calls into
    // the stopped package.
    m_scripts_started = false;
    class_tools::show_messagebox("游戏出现异常，已为您退出游戏。", "提示");
    close_game();
}

void class_game_frame::end_scripts() {
    m_scripts.destroy();
    m_scripts.end();
}

void class_game_frame::on_frame_start() {
    auto* room = get_share_game_room();
    room->set_game_frame_callback(this);
    schedule(pump_timer, tick, {this, &class_game_frame::on_frame_update});

    const auto record = room->get_room_data();
    get_share_game_push()->enter_room(record.game_id, record.room_id);
    room->report_behavior(room_has_playground() ? room_behavior::game_in_playground_room
                                                : room_behavior::game_in_direct_room);
}

void class_game_frame::on_frame_update(float dt) {
    get_share_game_lobby()->update();
    update_common_clients(dt);
}

// A package that failed to start has no way out of its own, and one that runs may give none: if the player is still at
// the table a few seconds later, the hall's close button leads out as leave_game() does.
void class_game_frame::on_click_back() {
    if (!m_scripts_started) return close_game();
    m_scripts.call("on_click_back");
    // The script may have closed the game inside the call above. Then m_closing is set already and
    // the hall's button is not offered.
    if (m_way_out && !m_closing) m_way_out->offer(this);
}

void class_game_frame::set_way_out(UIWayOut* way_out) { m_way_out = way_out; }

void class_game_frame::on_do_lua_function(const Notification& notification) {
    // Other texts of this notification are ignored here.
    if (notification.text == "enter_background") m_scripts.call("on_enter_background");
    if (notification.text == "enter_foreground") m_scripts.call("on_enter_foreground");
}

// The frame callback is dropped first, so channel messages stop coming to this frame while the
// room connects. The room callback must be in place before init_game_room(), since the outcome
// arrives through on_enter_room_finish(). Game and room stay the same: their records are taken
// from the room and handed back to it.
void class_game_frame::re_enter_game() {
    auto* room = get_share_game_room();
    room->set_game_frame_callback(nullptr);
    room->set_game_room_callback(this);
    room->init_game_room(room->get_game_data(), room->get_room_data());
}

// Being seated needs nothing more from this frame. A code above seated and up to 4 shows the
// room's own message, any other the general text. After a failed connection the button leads to
// the lobby; after other failures it leads to the playground where the room has one.
void class_game_frame::on_enter_room_finish(int code, const std::string& message, int /*error*/) {
    UILoading::ShowLoading(false);
    if (code == room_result::seated) return;

    constexpr int last_code_with_text = 4;
    const bool has_text = code > room_result::seated && code <= last_code_with_text;
    UIMessageBoxEx::ShowMessageBox(
        {.text = has_text ? message : "进入房间失败，请稍后再试...",
         .ok_text = "我知道了",
         .on_ok = {this, code == room_result::connect_failed ? &class_game_frame::close_to_room
                                                             : &class_game_frame::close_game}});
}

void class_game_frame::close_game() { close_soon(&class_game_frame::on_frame_finish); }
void class_game_frame::close_to_room() { close_soon(&class_game_frame::on_frame_finish_to_room); }

void class_game_frame::close_soon(void (class_game_frame::*finish)()) {
    // The exchange returns the old value, so only the first call schedules. If close_game() is
    // followed by close_to_room() within the tick, the first destination stands. Nothing resets
    // m_closing, so a frame that has begun to close cannot be kept.
    if (!std::exchange(m_closing, true)) scheduleOnce(finish_timer, tick, {this, finish});
}

void class_game_frame::on_frame_finish() {
    if (!room_has_playground()) return on_frame_finish_to_room();
    close_frame();
    get_share_game_room()->close_game();
}

void class_game_frame::on_frame_finish_to_room() {
    close_frame();
    get_share_game_room()->close_room();
    get_share_game_room()->report_behavior(room_behavior::left_game_for_lobby);
}

// Forgets the table but leaves m_closing and the scripts alone, because a broken connection also
// comes through here before the game is entered again. It must stay harmless when repeated.
void class_game_frame::close_frame() {
    m_seats.clear();
    m_look_mode = false;
    m_user_id = 0;
}

}  // namespace hall
