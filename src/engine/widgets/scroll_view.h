// A window on a larger container, which the finger drags and flings. Children go into that container.
#pragma once

#include "engine/widgets/layout.h"

namespace engine {

enum class ScrollDirection { vertical, horizontal, both };
// A pull is a drag that went well past that end; it is told once, when the finger lifts.
enum class ScrollEvent { scrolled, pulled_top, pulled_bottom, pulled_left, pulled_right };

class ScrollView : public Layout {
public:
    static ScrollView* create() { return make<ScrollView>(); }
    ScrollView();

    void setDirection(ScrollDirection direction) { m_direction = direction; }  // vertical at first
    void setBounceEnabled(bool enabled) { m_bounce = enabled; }
    void setScrollListener(Callback<ScrollView*, ScrollEvent> listener) { m_listener = std::move(listener); }

    Layout* getInnerContainer() const { return m_inner; }
    // At least the view's own size. The distance from the top left is kept.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const { return m_inner->getSize(); }
    // The container's lower-left corner in the view: y is 0 at the bottom of the content and negative above it.
    Point getContentOffset() const { return m_inner->getPosition(); }
    void setContentOffset(Point offset);
    void scrollTo(Point offset, float seconds);

    // 0 is the top or the left.
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToTop() { jumpToPercentVertical(0); }
    void jumpToBottom() { jumpToPercentVertical(100); }
    void jumpToLeft() { jumpToPercentHorizontal(0); }
    void jumpToRight() { jumpToPercentHorizontal(100); }

    using Layout::addChild;
    void addChild(Node* child) override { m_inner->addChild(child); }
    void removeAllChildren() override { m_inner->removeAllChildren(); }
    Node* getChildByTag(int tag) const override { return m_inner->getChildByTag(tag); }

    DragAnswer answerDrag(Point direction) const override;
    void onTouchInside() override;
    void onDragMoved(Point distance) override;
    void onDragEnded() override;
    void onWheel(Point distance) override;

protected:
    void onSizeChanged() override;
    bool isDragging() const { return m_dragging; }
    virtual void onScrolled() {}
    // The finger has lifted, moving at `velocity` points a second.
    virtual void settle(Point velocity);

private:
    Point clamped(Point offset) const;
    Point alongAxes(Point distance) const;
    void moveContent(Point offset);
    void stopMoving();
    void glide(float seconds);
    void tellPull(Point beyond);

    Layout* m_inner;
    Size m_wanted_inner_size;
    float m_view_height = 0;  // when the container was last placed
    ScrollDirection m_direction = ScrollDirection::vertical;
    Callback<ScrollView*, ScrollEvent> m_listener;
    bool m_bounce = false, m_dragging = false;
    Point m_finger_offset;  // where the content would be if nothing held it back
    Point m_velocity, m_unmeasured;
    double m_measured_at = 0;
};

}  // namespace engine
