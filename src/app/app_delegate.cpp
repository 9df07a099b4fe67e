/*
 * Builds what the first scene needs and then runs it, and passes pauses and returns on to
 * m_application. The store and the room are filled before the logon scene is created, because
 * later steps reach the application and the other scenes through them.
 */
#include "app/app_delegate.h"

#include <curl/curl.h>

#include "core/store/global_data.h"
#include "core/tools/design_resolution.h"
#include "core/tools/tools.h"
#include "engine/app/director.h"
#include "engine/io/file_utils.h"
#include "game/frame/game_scene.h"
#include "game/playground/scene_playground.h"
#include "game/room/game_room.h"
#include "lobby/home/scene_room.h"
#include "lobby/logon/scene_logon.h"

namespace hall {
namespace {

constexpr double frame_interval = 1.0 / 60;

}  // namespace

// libcurl wants its global setup before any other use of it, so it happens here, ahead of
// onLaunched.
class_app_delegate::class_app_delegate() { curl_global_init(CURL_GLOBAL_ALL); }
class_app_delegate::~class_app_delegate() { curl_global_cleanup(); }

bool class_app_delegate::onLaunched() {
    auto& director = Director::instance();
    fit_design_resolution();
    FileUtils::instance().addSearchPath("../../Resources");
    director.setAnimationInterval(frame_interval);

    class_tools::reset_script_engine();
    auto* store = get_share_global_data();
    store->init();
    store->set_auto_logon(true);
    // The callback points into this delegate, so it must not be called after the delegate is gone.
    store->return_to_logon = {&m_application, &class_application::return_to_logon};
    // These are functions, not scenes: nothing is created until one is called.
    get_share_game_room()->scenes.lobby = scene_room::create;
    get_share_game_room()->scenes.playground = scene_playground::create;
    get_share_game_room()->scenes.game = class_game_scene::create;
    director.runWithScene(scene_logon::create());
    return true;
}

void class_app_delegate::onEnterBackground() {
    Director::instance().stopAnimation();
    m_application.on_enter_background();
}

void class_app_delegate::onEnterForeground() {
    Director::instance().startAnimation();
    m_application.on_enter_foreground();
}

}  // namespace hall
