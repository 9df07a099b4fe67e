/*
 * Plays a coin shower or a red packet on one reusable layer, chosen by whether the amount is zero.
 * The shower ends by itself: the layer hides when the slowest coin has gone. The packet pops up,
 * then opens at a tap or after five seconds, and stays until the background is tapped. Since the
 * layer is reused, each showing first puts the packet back to its closed state.
 */
#include "account/events/ui_money_rain.h"

#include <algorithm>

#include "core/tools/tools.h"
#include "core/tools/yuan.h"
#include "engine/base/clock.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr auto open_timer = "open";
// Used both to build the packet and to reset it, so that the closed packet looks the same at each
// showing.
constexpr Point cap_place{0, 40}, paper_place{0, -10};
constexpr float shortest_fall = 0.8f;

// The result is a float so that callers can divide by 100 and keep the fraction: 37 gives 0.37,
// where whole numbers would give 0.
float chance(int bound) { return static_cast<float>(random_below(bound)); }

// Growth and fading take the same 0.96 seconds, so a ring has vanished when it reaches double
// size.
Action* ripple() { return act::spawn({act::scale_to(0.96f, 2), act::fade_out(0.96f)}); }

void put_back(Node* part, Point place) {
    // Comes first, or an action still running would go on changing the values set below.
    part->stopAllActions();
    part->setPosition(place);
    part->setScale(1);
    part->setRotation(0);
    part->setOpacity(255);
}

}  // namespace

void UIMoneyRain::ShowMoneyRain(int amount) {
    if (auto* layer = ui::instance<UIMoneyRain>(999)) layer->show_money_rain(amount);
}

bool UIMoneyRain::init() {
    if (!Layout::init()) return false;
    setSize(visible_size());
    ui::on_tap(this, this, &UIMoneyRain::on_btn_bg, ui::Sound::none);
    // The coins are made once and stay hidden; drop() gives them new places, sizes and delays for
    // each shower.
    for (auto& coin : m_coins) {
        coin = ui::add_image(this, "common_new/ui_money/img_money.png");
        coin->setVisible(false);
    }
    add_redpack();
    return true;
}

void UIMoneyRain::add_redpack() {
    m_redpack = ui::add_nine_slice(this, "", {610, 610}, getSize().centre());
    m_rays = ui::add_image(m_redpack, "common_new/ui_money/redpack_bg.png");
    for (auto& ring : m_rings) ring = ui::add_image(m_redpack, "common_new/ui_money/redpack_circle.png");
    m_paper = ui::add_image(m_redpack, "common_new/ui_money/redpack_paper.png", paper_place);
    m_amount_label = ui::add_bitmap_label(m_paper, "common/ui_money/num_dh_hbdh.fnt", "", {0, 10});
    ui::add_image(m_redpack, "common_new/ui_money/redpack_bottom.png", {0, -40});
    m_cap = ui::add_image(m_redpack, "common_new/ui_money/redpack_cap.png", cap_place);
    auto* tap_area =
        ui::add_plain_button(m_redpack, "common_new/kong.png", {}, this, &UIMoneyRain::on_btn_money, ui::Sound::none);
    ui::stretch(tap_area, {250, 250});
    m_tap_area = tap_area;
}

void UIMoneyRain::show_money_rain(int amount) {
    // Kept until the packet opens, when on_btn_money turns it into the label's text.
    m_amount = amount;
    // An earlier shower may still have its delayed hide waiting on this layer, which would take
    // the new showing off the screen.
    stopAllActions();
    clear_begin_redpack();
    setVisible(true);
    setTouchEnabled(amount != 0);
    m_redpack->setVisible(amount != 0);
    amount == 0 ? let_coins_fall() : pop_up_redpack();
}

void UIMoneyRain::let_coins_fall() {
    class_tools::play_effect("common/sound/gold.mp3");
    float longest = shortest_fall;
    for (Widget* coin : m_coins) longest = std::max(longest, drop(coin));
    // Waits for the largest delay plus fall among the coins, so that the layer does not vanish
    // with one still in the air.
    runAction(act::sequence({act::delay(longest), act::hide()}));
}

// Answers the seconds until the coin has gone.
float UIMoneyRain::drop(Widget* coin) const {
    coin->stopAllActions();
    coin->setVisible(true);
    // Varies size and tilt: draws of 12 and 30 give a scale of 0.58 and a rotation of -10 degrees.
    coin->setScale(0.7f - chance(20) / 100);
    coin->setRotation(20 - chance(40));
    const float x = chance(static_cast<int>(getSize().width));
    coin->setPosition({x, getSize().height + 50 + chance(100)});
    // Draws of 30 and 120 give a fall of 1.1 seconds after a delay of 1.2, so the answer is 2.3.
    // The same x at both ends makes the coin fall straight.
    const float fall = chance(50) / 100 + shortest_fall, delay = chance(150) / 100;
    coin->runAction(act::sequence({act::delay(delay), act::move_to(fall, {x, -150}), act::hide()}));
    return delay + fall;
}

// The last packet may be anywhere in its opening.
void UIMoneyRain::clear_begin_redpack() {
    // A timer left from the last packet would open the new one too early.
    unschedule(open_timer);
    m_finished = false;
    m_redpack->stopAllActions();
    m_rays->stopAllActions();
    for (Widget* ring : m_rings) {
        put_back(ring, {});
        ring->setVisible(false);
    }
    put_back(m_cap, cap_place);
    put_back(m_paper, paper_place);
    m_amount_label->setText("");
    ui::set_shown(m_tap_area, false);
}

void UIMoneyRain::pop_up_redpack() {
    // From 0.2 the packet overshoots to 1.3 and settles at 1 after a second, smaller bounce, 0.525
    // seconds in all. The tap area stays hidden until then, so the packet cannot be opened while
    // it is still popping up.
    m_redpack->setScale(0.2f);
    m_redpack->runAction(
        act::sequence({act::scale_to(0.25f, 1.3f), act::scale_to(0.1f, 1), act::scale_to(0.1f, 1.2f),
                       act::scale_to(0.075f, 1), act::call({this, &UIMoneyRain::on_show_redpack_finish})}));
}

void UIMoneyRain::on_show_redpack_finish() {
    ui::set_shown(m_tap_area, true);
    m_rays->runAction(act::forever(act::rotate_by(1, 60)));
    // Opens the packet for a player who does not tap, through the same handler as the tap.
    scheduleOnce(open_timer, 5, {this, &UIMoneyRain::on_btn_money});
}

void UIMoneyRain::on_btn_money() {
    // The tap and the timer both lead here. The first hides the tap area, and a second call stops
    // at this check, so the opening plays once.
    if (!m_tap_area->isVisible()) return;
    ui::set_shown(m_tap_area, false);
    unschedule(open_timer);
    m_amount_label->setText(yuan_text(m_amount));

    constexpr float step = 0.32f;
    m_cap->runAction(act::spawn({act::move_to(step, {-200, 150}), act::rotate_to(step, -45), act::fade_out(step)}));
    // The paper waits for the cap to leave and then rises, so the packet counts as finished after
    // 0.64 seconds.
    m_paper->runAction(act::sequence(
        {act::delay(step), act::move_to(step, {0, 30}), act::call({this, &UIMoneyRain::on_get_redpack_finish})}));
    for (Widget* ring : m_rings) ring->setVisible(true);
    m_rings[0]->runAction(ripple());
    m_rings[1]->runAction(act::sequence({act::delay(0.4f), ripple()}));
}

void UIMoneyRain::on_get_redpack_finish() { m_finished = true; }

void UIMoneyRain::on_btn_bg() {
    // Taps before the end of the opening do nothing, so the amount cannot be dismissed before it
    // has come up.
    if (m_finished) ui::set_shown(this, false);
}

}  // namespace hall
