// Runs the frames and the scenes, and hands them the player's input.
#pragma once

#include <optional>

#include "engine/app/touch_dispatcher.h"
#include "engine/render/image.h"
#include "engine/scene/scene.h"

namespace engine {

enum class Key { back, menu };

class Director {
public:
    static Director& instance();
    Director();
    ~Director();

    // Ends the scenes, then every shared object of the process. The engine can be used afresh afterwards.
    static void shutDown();

    // The whole design area is shown, centred; the rest of the frame is border.
    void setDesignResolution(Size size) { m_design_size = size; }
    Size getVisibleSize() const { return m_design_size; }
    // Between design points and frame pixels, which count from the top left.
    Point toDesign(Point pixel) const;
    Point toPixel(Point design) const;

    // These take effect at the next frame, so the old scene dies after the new one's init.
    void runWithScene(Scene* scene) { replaceScene(scene); }
    void replaceScene(Scene* scene);
    void appendScene(Scene* scene) { replaceScene(scene); }
    // Exits, cleans up and releases the running scene at once, and any that was about to run.
    void removeCurrScene();
    Scene* getRunningScene() const { return m_scene; }
    bool isSceneChangePending() const { return m_next_scene != nullptr; }
    // Above every scene and always on stage: for a host's dialogs, and for timers that belong to no scene.
    Node* getOverlay() const { return m_overlay; }

    // Asks the host's loop to finish.
    void end() { m_ended = true; }
    bool hasEnded() const { return m_ended; }

    void setAnimationInterval(double seconds) { m_interval = seconds; }
    double getAnimationInterval() const { return m_interval; }
    // While stopped, frames do nothing and no time passes for timers and actions.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return m_animating; }

    // One frame: update, draw and present.
    void runFrame();
    // Changes the scene, delivers web replies, and advances timers and actions to the clock's time.
    void update();
    // Between frames, once woken (wakeup.h): delivers web replies and fires the pumps. Draws nothing.
    void takeNews();
    void draw();
    // Draws the frame and answers its pixels.
    Image screenshot();
    // After the graphics context was lost.
    void reloadGraphics();

    // Touches are in design points. Text goes to EditBox::focused().
    TouchDispatcher& touches() { return m_touches; }
    void pressKey(Key key);

private:
    Transform designToFrame() const;
    void changeScene();

    Size m_design_size{960, 640};
    RefPtr<Scene> m_scene, m_next_scene;
    RefPtr<Node> m_overlay;
    TouchDispatcher m_touches;
    double m_interval = 1.0 / 60;
    std::optional<double> m_last_update;
    bool m_animating = true, m_ended = false;
};

inline Size visible_size() { return Director::instance().getVisibleSize(); }

}  // namespace engine
