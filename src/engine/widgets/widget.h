// A node that can take touches. Its children count from its anchor.
#pragma once

#include "engine/scene/node.h"

namespace engine {

enum class TouchEvent { began = 0, moved = 1, ended = 2, cancelled = 3 };

// In the scene's coordinates.
struct Touch {
    Point start, previous, point;
};

class Widget : public Node {
public:
    using TouchListener = Callback<Widget*, TouchEvent>;

    static Widget* create() { return make<Widget>(); }
    Widget();

    // Off at first, except for the controls: buttons, check boxes, sliders, scrolling views and edit boxes.
    virtual void setTouchEnabled(bool enabled) { m_touch_enabled = enabled; }
    bool isTouchEnabled() const { return m_touch_enabled; }
    void setTouchListener(TouchListener listener) { m_listener = std::move(listener); }
    Point getTouchStartPos() const { return m_touch_start; }
    Point getTouchMovePos() const { return m_touch_move; }
    Point getTouchEndPos() const { return m_touch_end; }
    virtual bool hitTest(Point world) const;

    // A dim widget shows its disabled look, and still takes touches.
    void setBright(bool bright);
    bool isBright() const { return m_bright; }

    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}

    // From the dispatcher. onTouchBegan answers whether the touch is on the widget.
    virtual bool onTouchBegan(const Touch& touch);
    virtual void onTouchMoved(const Touch& touch);
    virtual void onTouchEnded(const Touch& touch);
    virtual void onTouchCancelled(const Touch& touch);

    // A touch that starts to move is offered to the pressed widget and then to its ancestors.
    enum class DragAnswer { pass, take, keep_as_touch };
    virtual DragAnswer answerDrag(Point /*direction*/) const { return DragAnswer::pass; }
    virtual void onTouchInside() {}
    virtual void onDragMoved(Point /*distance*/) {}
    virtual void onDragEnded() {}
    virtual void onWheel(Point /*distance*/) {}

protected:
    // The touch ended on the widget; called before the listener hears of it.
    virtual void onTapped() {}
    bool isPressed() const { return m_pressed; }
    void showPressState();

private:
    void setPressed(bool pressed);

    TouchListener m_listener;
    Point m_touch_start, m_touch_move, m_touch_end;
    bool m_touch_enabled = false, m_bright = true, m_pressed = false, m_follows_finger = false;
};

}  // namespace engine
