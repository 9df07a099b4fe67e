/*
 * Scrolls queued messages through a strip, one after another. play_bugle adds to the queue and
 * starts the strip if it is idle; the end of each scroll calls on_start_bugle, which takes the
 * next line or puts the strip to rest. m_playing tells whether that chain is running. In the lobby
 * and the playground the strip stays in view when idle; elsewhere it fades in and out with each
 * line and hides when the queue is empty.
 */
#include "social/bugle/ui_bugle.h"

#include <algorithm>

#include "core/store/global_data.h"
#include "engine/animation/armature.h"
#include "engine/base/log.h"
#include "social/bugle/ui_bugle_send_ex.h"
#include "ui/panel.h"
#include "ui/widgets/ui_rich_text.h"

namespace hall {

namespace {

constexpr float strip_height = 36, scroll_speed = 150, overrun = 30;
constexpr float share_before_fading = 0.8f;
constexpr int resting_frame = 30;
// About three minutes of scrolling.
constexpr int most_waiting = 20;
constexpr auto lobby_picture = "common_new/bugle/bugle_back.png";

}  // namespace

UIBugle* UIBugle::create_under_top_bar() {
    const Size screen = visible_size();
    auto* strip = create();
    strip->set_back_type(lobby_back);
    strip->set_bugle_size_pos({screen.width * 0.68f, strip_height}, {screen.width * 0.16f, screen.height - 130}, true);
    return strip;
}

UIBugle* UIBugle::create_along_top_edge() {
    const Size screen = visible_size();
    auto* strip = create();
    strip->set_back_type(game_back);
    strip->set_bugle_size_pos({screen.width, strip_height}, {0, screen.height - strip_height}, true);
    return strip;
}

bool UIBugle::init() {
    if (!Layout::init()) return false;
    auto* store = get_share_global_data();
    m_stays = store->get_curr_scene() == scene_id::lobby || store->get_curr_scene() == scene_id::playground;

    m_background = ui::add_nine_slice(this, lobby_picture, {}, {}, anchor::bottom_left);
    m_loudspeaker = ui::add(this, Armature::create("common/bugle_json/laba.ExportJson"), {}, anchor::bottom_left);
    m_pen = ui::add_image(this, "common_new/bugle/bugle_pen.png", {}, anchor::bottom_left);
    m_clip = ui::add_layout(this);
    m_clip->setClippingEnabled(true);
    m_line = ui::add(m_clip, m_stays ? UIRichText::create("Arial", 24, {255, 250, 195})
                                     : UIRichText::create("Arial", 32, {255, 230, 165}));

    ui::on_tap(this, this, &UIBugle::on_touch_event, ui::Sound::none);
    ui::set_shown(this, m_stays);
    ui::observe(this, notification::push_bugle, &UIBugle::on_play_bugle_user);
    ui::observe(this, notification::push_message, &UIBugle::on_play_bugle_frame);
    store->set_current_game_bugle(this);
    return true;
}

void UIBugle::onSizeChanged() {
    Layout::onSizeChanged();
    // Until init has made the parts there is nothing to lay out.
    if (!m_background) return;
    const Size size = getSize();
    m_background->setSize(size);
    m_pen->setPosition(Point{size.width - 25, size.height / 2} - m_pen->getSize().centre());
    m_loudspeaker->setPosition({7, size.height / 2 - 16});
    // A strip 1000 wide gives a clip of 920, from 38 to 958, between the loudspeaker and the pen.
    // Below 80 the width stays at 0.
    m_clip->setSize({std::max(size.width - 80, 0.f), size.height});
    m_clip->setPosition({38, 0});
}

void UIBugle::set_back_type(int type) {
    if (type == game_back) m_background->loadTexture("common_new/bugle/bugle_back1.png");
    if (type == lobby_back) m_background->loadTexture(lobby_picture);
}

void UIBugle::set_bugle_size_pos(Size size, Point position, bool tap) {
    setSize(size);
    setPosition(position);
    m_tap_enabled = tap;
}

// Bugles can come faster than they scroll by: the oldest that wait give way, so that the strip stays current.
void UIBugle::play_bugle(const std::string& text, int times, float fade_seconds) {
    // One call adds 20 copies at most. With 15 waiting and 10 more, the 5 oldest go.
    for (int i = 0; i < std::min(times, most_waiting); ++i) m_queue.push_back(text);
    if (std::ssize(m_queue) > most_waiting) {
        const auto dropped = m_queue.size() - static_cast<std::size_t>(most_waiting);
        log_info("喇叭排队超过%d条，最早的%zu条不再播放", most_waiting, dropped);
        m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(dropped));
    }
    // One value for the whole strip: it also applies to lines already waiting and to the next fade
    // of the one on screen.
    m_fade_seconds = fade_seconds;
    // While a line scrolls, its end will fetch the next; starting here would cut it short.
    if (!m_playing) on_start_bugle();
}

void UIBugle::on_play_bugle_user(const Notification& bugle) {
    if (get_share_global_data()->have_module_bulge()) play_bugle(bugle.text);
}

void UIBugle::on_play_bugle_frame(const Notification& notice) {
    if (get_share_global_data()->have_module_push_message()) play_bugle(notice.text);
}

void UIBugle::on_touch_event() {
    if (!m_tap_enabled) return;
    ui::play_click();
    if (get_share_global_data()->have_module(module_bit::bugle | module_bit::push_message)) {
        UIBugleSendEx::ShowBugleSend(true);
    }
}

void UIBugle::on_start_bugle() {
    // Cleared once the queue is empty, so that the next play_bugle starts the chain again.
    m_playing = !m_queue.empty();
    if (!m_playing) return rest();

    ui::set_shown(this, true);
    // Set before scroll_line, which measures the line's width.
    m_line->setText(m_queue.front());
    m_queue.pop_front();
    if (!m_stays) set_bugle_action(true);
    m_loudspeaker->play("laba");
    scroll_line();
}

void UIBugle::rest() {
    m_loudspeaker->gotoAndPause(resting_frame);
    if (!m_stays) ui::set_shown(this, false);
}

void UIBugle::scroll_line() {
    const float distance = m_clip->getSize().width + m_line->getSize().width + overrun;
    const float seconds = distance / scroll_speed;
    m_line->setPosition({m_clip->getSize().width, (getSize().height + m_line->getSize().height) / 2});
    if (!m_stays) {
        const Callback<> play_bugle_fade_action{this, [this] { set_bugle_action(false); }};
        m_line->runAction(
            act::sequence({act::delay(seconds * share_before_fading), act::call(play_bugle_fade_action)}));
    }
    // Runs beside the fade sequence, and its last step keeps the queue moving.
    m_line->runAction(
        act::sequence({act::move_by(seconds, {-distance, 0}), act::call({this, &UIBugle::on_start_bugle})}));
}

void UIBugle::set_bugle_action(bool fade_in) {
    // The line is not in this list, because stopping its actions would end its scroll and the call
    // that fetches the next one. For these parts, stopping clears a fade that is still running.
    for (Node* part : std::initializer_list<Node*>{m_loudspeaker, m_background, m_pen}) {
        part->stopAllActions();
        if (fade_in) part->setOpacity(0);
        part->runAction(fade_in ? act::fade_in(m_fade_seconds) : act::fade_out(m_fade_seconds));
    }
    m_line->setFadeAction(fade_in);
}

}  // namespace hall
