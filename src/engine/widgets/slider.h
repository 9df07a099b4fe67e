// A bar with a ball that the finger moves from 0 to 100.
#pragma once

#include "engine/render/picture.h"
#include "engine/widgets/widget.h"

namespace engine {

// The bar keeps its picture's height, however high the slider (which is what takes the touch) is made.
class Slider : public Widget {
public:
    static Slider* create() { return make<Slider>(); }
    Slider() { Widget::setTouchEnabled(true); }

    void loadBarTexture(const std::string& file);
    void loadProgressBarTexture(const std::string& file) { m_progress.load(file); }
    void loadBallTexture(const std::string& file) { m_ball.load(file); }
    void setScale9Enabled(bool enabled) { m_bar.nine_slice = m_progress.nine_slice = enabled; }

    // Fires no event.
    void setPercent(int percent);
    int getPercent() const { return m_percent; }
    void setChangeListener(Callback<Slider*> listener) { m_listener = std::move(listener); }

    std::string shownPicture() const override { return m_bar.file; }
    void addNativeUse(NativeUse& use) const override {
        for (const auto* picture : {&m_bar, &m_progress, &m_ball}) use.addTexture(picture->texture);
    }
    bool hitTest(Point world) const override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    DragAnswer answerDrag(Point) const override { return DragAnswer::keep_as_touch; }

protected:
    void draw(Renderer& renderer, const Transform& transform) override;

private:
    Rect ballBounds() const;
    void slideTo(Point world);

    Picture m_bar, m_progress, m_ball;
    Callback<Slider*> m_listener;
    int m_percent = 0;
};

}  // namespace engine
