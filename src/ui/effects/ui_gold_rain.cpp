#include "ui/effects/ui_gold_rain.h"

#include "engine/app/director.h"
#include "engine/audio/audio.h"
#include "engine/base/clock.h"
#include "engine/base/text.h"
#include "engine/scene/action.h"
#include "ui/kit/layout.h"
#include "ui/kit/stage.h"

namespace hall {

namespace {

constexpr int coin_count = 80, frame_count = 8;

float random_hundredths(int bound) { return static_cast<float>(random_below(bound)) / 100; }

}  // namespace

void UICoin::Play() {
    const int first = random_below(frame_count - 1);
    std::vector<std::string> frames;
    frames.reserve(frame_count);
    for (int i = 0; i < frame_count; ++i) {
        frames.push_back(format("common/goldrain/gold_frame_%d.png", (first + i) % frame_count));
    }
    stopAllActions();
    runAction(act::forever(act::animate(std::move(frames), 0.1f)));
}

void UIGoldRain::ShowGoldRain() {
    if (auto* rain = ui::instance<UIGoldRain>(999)) rain->show_glod_rain();
}

bool UIGoldRain::init() {
    if (!Layout::init()) return false;
    setSize(visible_size());
    for (int i = 0; i < coin_count; ++i) {
        m_coins.push_back(ui::add(this, make<UICoin>(), {}, {0.5, 0.2}));
        m_coins.back()->setVisible(false);
    }
    return true;
}

void UIGoldRain::show_glod_rain() {
    Audio::instance().playEffect("common/sound/gold.mp3");
    for (auto* coin : m_coins) drop(coin);
}

void UIGoldRain::drop(UICoin* coin) const {
    const int x = random_below(static_cast<int>(getSize().width));
    coin->Play();
    coin->setVisible(true);
    coin->setPosition({x, static_cast<int>(getSize().height) + 50 + random_below(100)});
    coin->runAction(act::sequence({
        act::delay(random_hundredths(150)),
        act::ease(Ease::bounce_out, act::move_to(0.8f + random_hundredths(50), {x, 0})),
        act::move_to(0.2f, {x, -150}),
        act::hide(),
        act::call({coin, &Node::stopAllActions}),
    }));
}

}  // namespace hall
