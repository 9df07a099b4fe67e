/*
 * Shows a rich text inside a stretched bubble picture, clipped to the bubble's inside. Each
 * showTips first stops what the last one left running, then picks the picture, fits the sizes and
 * starts the timers. That order matters: the fitting reads the height of the loaded picture, and
 * the timers compare the fitted widths.
 */
#include "ui/widgets/ui_tips.h"

#include "core/tools/tools.h"
#include "engine/scene/action.h"
#include "ui/kit/layout.h"

namespace hall {

namespace {

constexpr float least_width = 150, margin = 10, tail_width = 50, scroll_speed = 100;
// The tail's side of the picture is wider by this much before its body begins.
constexpr float tail_gutter = 10, inset = 2 * margin + tail_gutter;

// A few characters get a bubble of their own size.
float bubble_width(const std::string& text, float width) {
    // Four characters give 24 * 4 + 72 = 168, and a single one counts as two, giving 120. The
    // width arrives already raised to the least width, so a caller who asks for no more than that
    // keeps it.
    const int count = class_tools::get_string_count(text);
    if (count > 7 || width == least_width) return width;
    return static_cast<float>(24 * std::max(count, 2) + 72);
}

const char* picture_name(int type) {
    switch (type) {
        case UITips::left_top: return "tips_left_top.png";
        case UITips::left_bottom: return "tips_left_bottom.png";
        case UITips::right_top: return "tips_right_top.png";
        default: return "tips_right_bottom.png";
    }
}

}  // namespace

bool UITips::init() {
    if (!ImageView::init()) return false;
    setVisible(false);
    setScale9Enabled(true);
    m_clip = ui::add_layout(this);
    m_clip->setClippingEnabled(true);
    // A width of 0 sets no limit, so the text stays on one line and can scroll.
    m_text = ui::add(m_clip, UIRichText::create("Arial", 22, {136, 83, 0}, 0, 32));
    return true;
}

void UITips::showTips(bool show, const std::string& text, int type, float time, float width) {
    // A hide timer left from the last tip would otherwise close this one early.
    stopAllActions();
    m_text->stopAllActions();
    setVisible(show);
    if (!show) return;

    width = std::max(width, least_width);
    point_to(type);
    fit_text(text, width);
    start_timers(time);
}

void UITips::point_to(int type) {
    const bool left = type == left_top || type == left_bottom;
    setAnchorPoint(left ? anchor::left : anchor::right);
    m_clip->setAnchorPoint(getAnchorPoint());
    // The clip starts 20 from the tail's side; with the inset of 30, that leaves 10 on the other
    // side.
    m_clip->setPosition({left ? margin + tail_gutter : -margin - tail_gutter, 0});

    loadTexture(m_path + picture_name(type));
    const Size picture = getTextureSize();
    // The stretched band is mirrored with the side: in a picture 180 wide it runs from 60 to 130
    // on the left and from 50 to 120 on the right.
    setCapInsets({left ? picture.width / 3 : tail_width, 0, 2 * picture.width / 3 - tail_width, picture.height});
}

void UITips::fit_text(const std::string& text, float width) {
    const Size bubble{bubble_width(text, width), getTextureSize().height};
    setSize(bubble);
    m_clip->setSize({bubble.width - inset, bubble.height});

    m_text->setText(text);
    const Size line = m_text->getSize();
    const float x = line.width >= m_clip->getSize().width ? 0 : (m_clip->getSize().width - line.width) / 2;
    // The text hangs from its position: a line of 32 in a bubble of 60 starts at 46 and ends at
    // 14, which is centred.
    m_text->setPosition({x, (line.height + bubble.height) / 2});
}

// A text wider than the inside of the bubble scrolls until its end shows.
void UITips::start_timers(float time) {
    const float excess = m_text->getSize().width - m_clip->getSize().width;
    if (excess > 0) {
        const float seconds = excess / scroll_speed;
        const Point end{-excess, m_text->getPositionY()};
        m_text->runAction(act::sequence({act::delay(2), act::move_to(seconds, end)}));
        // An excess of 250 scrolls for 2.5 seconds after a wait of 2, so the bubble stays at least
        // 5.5 and the end can be read for a second.
        if (time != 0) time = std::max(time, seconds + 3);
    }
    if (time != 0) runAction(act::sequence({act::delay(time), act::hide()}));
}

}  // namespace hall
