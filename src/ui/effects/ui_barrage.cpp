#include "ui/effects/ui_barrage.h"

#include <cstdlib>

#include "engine/app/director.h"
#include "engine/base/clock.h"
#include "engine/scene/action.h"
#include "ui/kit/layout.h"
#include "ui/kit/stage.h"

namespace hall {

namespace {

constexpr auto launch_timer = "launch";
constexpr float entry_speed = 600, crawl_speed = 150;

}  // namespace

void UIBarrage::ShowUIBarrage(const std::string& text) {
    auto* barrage = ui::instance<UIBarrage>(99998);
    if (!barrage) return;
    barrage->setVisible(true);
    barrage->add_richtext(text);
}

bool UIBarrage::init() {
    if (!Layout::init()) return false;
    setSize(visible_size());
    return true;
}

void UIBarrage::add_richtext(const std::string& text) {
    auto* line = m_texts.take([this] { return ui::add(this, UIRichText::create("Arial", 30, {255, 236, 177})); });
    line->setVisible(false);
    line->setText(text);
    m_waiting.push_back(line);
    if (m_entering == 0 && m_waiting.size() == 1) show_richtext();
}

void UIBarrage::show_richtext() {
    setVisible(!m_texts.empty());
    if (m_waiting.empty()) return;
    fly(m_waiting.front());
    m_waiting.pop_front();
    if (!isScheduled(launch_timer)) schedule(launch_timer, 1, {this, &UIBarrage::show_richtext});
}

void UIBarrage::fly(UIRichText* text) {
    const Size screen = getSize();
    const float y = static_cast<float>(get_rand_height()) * screen.height / 100;
    const Point start{screen.width + 50, y}, end{-text->getSize().width - 30, y};
    const Point slow_down{static_cast<float>(40 + random_below(40)) * screen.width / 100, y};

    ++m_entering;
    text->setVisible(true);
    text->setPosition(start);
    text->runAction(act::sequence({
        act::ease(Ease::sine_out, act::move_to((start.x - slow_down.x) / entry_speed, slow_down)),
        act::call({this, &UIBarrage::on_show_richtext_turn}),
        act::move_to((slow_down.x - end.x) / crawl_speed, end),
        act::call({this, [this, text] { on_show_richtext_finish(text); }}),
    }));
}

// A lane clear of the last two texts.
int UIBarrage::get_rand_height() {
    int lane = 0;
    do {
        lane = 70 + random_below(25);
    } while (std::abs(lane - m_last_lane) < 5 || std::abs(lane - m_lane_before) < 5);
    m_lane_before = std::exchange(m_last_lane, lane);
    return lane;
}

}  // namespace hall
