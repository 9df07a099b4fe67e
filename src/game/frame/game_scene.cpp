/*
 * Builds the scene around one game frame. The frame goes into a layer that passes it the back and
 * menu keys, that layer is registered as the shared main layer, and the bugle, friend system and
 * way out are added to it. The scripts start after this wiring, and cleanup ends them before the
 * design resolution is fitted again.
 */
#include "game/frame/game_scene.h"

#include "core/store/global_data.h"
#include "core/tools/design_resolution.h"
#include "game/frame/game_frame.h"
#include "social/bugle/ui_bugle.h"
#include "social/friends/ui_friend_system.h"
#include "ui/panel.h"
#include "ui/widgets/ui_way_out.h"

namespace hall {
namespace {

// One above the friend system, so that the way out stays on top of it.
constexpr int z_friends = 1000000, z_way_out = z_friends + 1;

// The scene's main layer. The keys go to the game.
class UIGameLayer final : public TouchGroup {
public:
    explicit UIGameLayer(class_game_frame* frame) : m_frame(frame) {
        setKeypadEnabled(true);
        addChild(frame);
    }
    void keyBackClicked() override { m_frame->on_click_back(); }
    void keyMenuClicked() override { m_frame->on_click_menu(); }

private:
    RefPtr<class_game_frame> m_frame;
};

}  // namespace

class_game_scene* class_game_scene::create(int game_id) {
    auto* scene = construct<class_game_scene>(game_id);
    return scene->init() ? scene : nullptr;
}

bool class_game_scene::init() {
    auto* frame = class_game_frame::create();
    if (!frame) return false;
    m_frame = frame;
    frame->setSize(visible_size());
    auto* layer = construct<UIGameLayer>(frame);
    addChild(layer);
    get_share_global_data()->set_main_layer(layer);
    layer->addChild(UIBugle::create_along_top_edge());
    if (get_share_global_data()->have_module_friend_system()) layer->addChild(UIFriendSystem::create(), z_friends);
    auto* way_out = UIWayOut::create({frame, &class_game_frame::close_game});
    layer->addChild(way_out, z_way_out);
    frame->set_way_out(way_out);

    // Comes after the main layer and the way out are set, so that scripts can count on both from
    // their start.
    frame->start_scripts(m_game_id);
    scheduleOnce("start", 0.01f, {frame, &class_game_frame::on_frame_start});
    return true;
}

// Here rather than in the destructor, which a pending reply or the autorelease pool can put off into the next scene.
void class_game_scene::cleanup() {
    // The reference is weak: a frame that was never made, or is already gone, is skipped.
    if (m_frame) m_frame->end_scripts();
    Scene::cleanup();
    fit_design_resolution();
}

}  // namespace hall
