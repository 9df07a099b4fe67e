/*
 * Pauses the music and notes the time when the hall goes to the background, and decides on return
 * whether the player may go on. After too long an absence a message box leads through on_btn_ok to
 * return_to_logon, which the store can also call directly.
 */
#include "app/application.h"

#include <utility>

#include "core/protocol/game_lobby.h"
#include "core/store/global_data.h"
#include "core/store/notifications.h"
#include "core/tools/tools.h"
#include "engine/app/director.h"
#include "engine/audio/audio.h"
#include "engine/base/clock.h"
#include "engine/base/notification_center.h"
#include "game/room/game_room.h"
#include "lobby/logon/scene_logon.h"

namespace hall {
namespace {

constexpr std::uint32_t longest_absence = 1800;  // seconds

}  // namespace

bool class_application::on_enter_background() {
    NotificationCenter::instance().post(notification::app_delegate, "enter_background");
    // Remembered so that the return does not start music that was not playing before.
    m_bool_music_playing = Audio::instance().isMusicPlaying();
    if (m_bool_music_playing) Audio::instance().pauseMusic();
    m_int_leave_time = static_cast<std::int32_t>(epoch_seconds());
    return true;
}

bool class_application::on_enter_foreground() {
    NotificationCenter::instance().post(notification::app_delegate, "enter_foreground");
    if (m_bool_music_playing) Audio::instance().resumeMusic();

    // Unsigned, so that a clock that was set back counts as a long absence too.
    const auto left_at = std::exchange(m_int_leave_time, 0);
    // Leaving at 1000 and returning at 2800 gives 1800 and goes on, while 2801 asks for a new
    // logon. A clock set back by 10 seconds gives 4294967286. A return without a noted departure
    // passes.
    if (left_at == 0 || static_cast<std::uint32_t>(epoch_seconds() - left_at) <= longest_absence) return true;

    get_share_global_data()->set_config_value("push_reconnect", "0");
    class_tools::show_messagebox("长时间未上线，请重新登陆...", "提示", 0, {this, &class_application::on_btn_ok});
    return false;
}

void class_application::return_to_logon() {
    get_share_game_lobby()->close_socket();
    get_share_game_room()->close_socket();
    // The logon scene resets the script engine, so a game must end first to get its `destroy`.
    if (get_share_global_data()->get_game_frame()) Director::instance().removeCurrScene();
    Director::instance().replaceScene(scene_logon::create());
}

void class_application::on_btn_ok() {
    // Set before return_to_logon, which creates the logon scene.
    get_share_global_data()->set_auto_logon(true);
    return_to_logon();
    Audio::instance().stopMusic(false);
}

}  // namespace hall
