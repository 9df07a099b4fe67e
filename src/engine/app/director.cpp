/*
 * Drives the frame loop and owns the running scene, the one waiting to replace it, and the
 * overlay. replaceScene() merely stores a scene; the next update() swaps it in before it delivers
 * web replies and ticks the scheduler, and draw() then paints the scene with the overlay on top.
 * takeNews() does the delivery part between frames. Scenes leave through drop(), and code that
 * calls into a scene allows for that call changing the scenes again.
 */
#include "engine/app/director.h"

#include <algorithm>
#include <ranges>

#include "engine/app/display.h"
#include "engine/base/clock.h"
#include "engine/base/shared.h"
#include "engine/io/http_client.h"
#include "engine/render/renderer.h"
#include "engine/render/system_font.h"
#include "engine/render/texture.h"
#include "engine/scene/scheduler.h"
#include "engine/widgets/edit_box.h"

namespace engine {

namespace {

// After a stall, animations go on from near where they were.
constexpr double longest_frame = 0.25;

// A scene that was replaced while still waiting has not entered, so it is cleaned up without
// onExit().
void drop(const RefPtr<Node>& root) {
    if (!root) return;
    if (root->isRunning()) root->onExit();
    root->cleanup();
}

TouchGroup* keypad_group(Node* node) {
    if (!node || !node->isVisible()) return nullptr;
    const auto& children = node->getChildren();
    // Goes from the last child to the first and asks children before their parent, so the deepest,
    // frontmost group wins. A hidden node rules out all below it.
    for (auto index = children.size(); index-- > 0;) {
        if (auto* group = keypad_group(children[index])) return group;
    }
    auto* group = dynamic_cast<TouchGroup*>(node);
    return group && group->isKeypadEnabled() ? group : nullptr;
}

}  // namespace

Director& Director::instance() { return shared<Director>(); }

Director::Director() : m_overlay(Node::create()) {
    // Entered by hand, as no scene change does it; from here on the overlay counts as running.
    m_overlay->onEnter();
    m_overlay->onEnterTransitionDidFinish();
}

Director::~Director() = default;

void Director::shutDown() {
    auto& director = instance();
    director.removeCurrScene();
    // The overlay's nodes must go while the shared objects still exist. The last call destroys the
    // director too, so nothing may use it afterwards.
    drop(director.m_overlay);
    director.m_overlay->removeAllChildren();
    destroy_shared_objects();
}

Transform Director::designToFrame() const {
    const Size frame = Display::instance().getFrameSize();
    // The smaller ratio fits the whole design. For 960 x 640 in a frame of 1920 x 1080 it is
    // 1.6875, with borders of 150 at the sides. The vertical scale is negative because design
    // points count upwards: the design's origin lands on pixel (150, 1080).
    const float scale = std::min(frame.width / m_design_size.width, frame.height / m_design_size.height);
    return {scale,
            0,
            0,
            -scale,
            (frame.width - m_design_size.width * scale) / 2,
            (frame.height + m_design_size.height * scale) / 2};
}

Point Director::toDesign(Point pixel) const { return designToFrame().inverse().apply(pixel); }
Point Director::toPixel(Point design) const { return designToFrame().apply(design); }

void Director::replaceScene(Scene* scene) {
    // Without the second test, a scene requested twice would be dropped by the exchange below
    // while it is about to run.
    if (!scene || scene == m_next_scene || scene == m_scene) return;
    drop(std::exchange(m_next_scene, scene).get());
}

void Director::removeCurrScene() {
    drop(std::exchange(m_next_scene, nullptr).get());
    drop(std::exchange(m_scene, nullptr).get());
}

void Director::changeScene() {
    // Holds the scene through its callbacks. The old scene's exit or the new one's entry may call
    // removeCurrScene(), so each step first checks that this scene is still the running one.
    const RefPtr<Scene> scene = std::exchange(m_next_scene, nullptr);
    drop(std::exchange(m_scene, scene).get());
    if (m_scene == scene) scene->onEnter();
    if (m_scene == scene) scene->onEnterTransitionDidFinish();
    // Comes after the old scene's release and the new one's entry, so that textures which both use
    // stay loaded.
    TextureCache::instance().removeUnused();
    // The time that went into building the scene is not taken from its first animations.
    m_last_update.reset();
}

void Director::stopAnimation() {
    m_animating = false;
    m_touches.cancel();
}

void Director::startAnimation() {
    m_animating = true;
    m_last_update.reset();
}

void Director::runFrame() {
    if (!m_animating) return;
    update();
    draw();
    Display::instance().renderer().present();
}

void Director::update() {
    if (!m_animating) return;
    Ref::drainAutoreleasePool();
    if (m_next_scene) changeScene();
    HttpClient::instance().dispatchReplies();
    const double now = steady_seconds();
    // With no last update, as after a scene change or a stop, the elapsed time is 0.
    const double elapsed = now - std::exchange(m_last_update, now).value_or(now);
    Scheduler::instance().tick(static_cast<float>(std::min(elapsed, longest_frame)));
    Ref::drainAutoreleasePool();
}

void Director::takeNews() {
    // With a scene change pending, news waits for update(), which changes the scene first. The
    // last update time is left alone, so timers lose nothing.
    if (!m_animating || m_next_scene) return;
    HttpClient::instance().dispatchReplies();
    Scheduler::instance().firePumps();
    Ref::drainAutoreleasePool();
}

void Director::draw() {
    auto& renderer = Display::instance().renderer();
    const Transform transform = designToFrame();
    renderer.beginFrame(transform.a);
    renderer.drawClipped(transform.apply(Rect{{}, m_design_size}), [&] {
        // Between two scenes the coming one is shown, rather than a black frame.
        if (Scene* scene = m_scene ? m_scene : m_next_scene) scene->visit(renderer, transform);
        m_overlay->visit(renderer, transform);
    });
    renderer.flush();
}

Image Director::screenshot() {
    draw();
    return Display::instance().renderer().readFrame();
}

void Director::reloadGraphics() {
    TextureCache::instance().reloadAll();
    SystemFont::instance().forgetGlyphs();
    Display::instance().renderer().forgetFrame();
}

void Director::pressKey(Key key) {
    // The back key closes an open edit box before any group hears of it. The RefPtrs keep the box
    // and the group alive if their handlers remove them.
    if (const RefPtr<EditBox> box = EditBox::focused(); box && key == Key::back) return box->endEditing();
    RefPtr<TouchGroup> group = keypad_group(m_overlay);
    // The overlay goes first, so a dialog there takes the key from the scene. A scene about to be
    // replaced gets none.
    if (!group && !m_next_scene) group = keypad_group(m_scene);
    if (group) key == Key::back ? group->keyBackClicked() : group->keyMenuClicked();
}

}  // namespace engine
