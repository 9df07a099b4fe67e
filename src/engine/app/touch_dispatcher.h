// Gives one finger's touch to the topmost widget under it, or to the scrolling view that takes it over.
#pragma once

#include "engine/widgets/widget.h"

namespace engine {

class TouchDispatcher {
public:
    void begin(Point point);
    void move(Point point);
    void end(Point point);
    void cancel();
    // A mouse wheel: scrolls the view under `point` as a drag by `distance` would.
    void scroll(Point point, Point distance);

    // The widget that a touch there would go to.
    static Widget* widgetAt(Point point);

private:
    void offerDrag();

    Touch m_touch;
    WeakRef<Widget> m_pressed, m_dragged;
};

}  // namespace engine
