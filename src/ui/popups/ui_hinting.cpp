/*
 * Slides a banner in, holds it and slides it out again. ShowHinting passes the text to a shared
 * instance, which restarts the movement from above the screen, and scroll_label tells it how much
 * longer a wide text must stay.
 */
#include "ui/popups/ui_hinting.h"

#include "engine/app/director.h"
#include "engine/scene/action.h"
#include "ui/kit/layout.h"
#include "ui/kit/stage.h"

namespace hall {

namespace {

constexpr Size window{430, 45};
constexpr Point text_centre{215, 25}, above_screen{0, 46}, in_view{0, -46};
constexpr float slide_seconds = 0.5f, stay_seconds = 3, scroll_wait_seconds = 2, scroll_speed = 107.5f;

}  // namespace

void UIHinting::ShowHinting(const std::string& text) {
    if (text.empty()) return;
    if (auto* banner = ui::instance<UIHinting>()) banner->show_hinting(text);
}

bool UIHinting::init() {
    if (!Layout::init()) return false;
    setSize(visible_size());

    auto* banner = ui::add_image(this, "common_new/ui_hint/hint_image.png", {}, anchor::bottom_left);
    // The banner rests on top of the layout's upper edge, out of sight until the whole layout
    // moves down by 46.
    banner->setPosition({(getSize().width - banner->getSize().width) / 2, getSize().height});
    auto* clip = ui::add_layout(banner, window, {35, 0});
    clip->setClippingEnabled(true);
    m_label = ui::add_label(clip, "", 22, {158, 89, 36}, text_centre);
    return true;
}

void UIHinting::show_hinting(const std::string& text) {
    // The old slide and scroll must both end here, or the earlier message's way out would carry
    // off the new one.
    stopAllActions();
    m_label->stopAllActions();
    m_label->setText(text);
    const float stay = stay_seconds + scroll_label();

    setPosition(above_screen);
    runAction(act::sequence(
        {act::move_to(slide_seconds, in_view), act::delay(stay), act::move_to(slide_seconds, above_screen)}));
    ui::raise_to_top(this);
}

// Answers the seconds that it takes to bring the end of a long text into view.
float UIHinting::scroll_label() {
    // A text 645 wide exceeds the window by 215: it waits 2 s, scrolls for 2 s from x 322.5 to
    // 107.5, and the stay grows from 3 s to 7 s.
    const float excess = m_label->getSize().width - window.width;
    if (excess <= 0) {
        m_label->setPosition(text_centre - Point{2, 0});
        return 0;
    }
    const float seconds = excess / scroll_speed;
    const Point half{excess / 2, 0};
    m_label->setPosition(text_centre + half);
    m_label->runAction(act::sequence({act::delay(scroll_wait_seconds), act::move_to(seconds, text_centre - half)}));
    return scroll_wait_seconds + seconds;
}

}  // namespace hall
