/*
 * Moves a round button with the finger and returns it to the left edge by itself. A touch passes
 * through pick_up, the moves and drop, which either reports a tap or starts a timer. When that
 * runs out, the bubble turns faint and slides home, unless a new touch has cancelled it.
 */
#include "social/friends/friend_bubble.h"

#include <cmath>

#include "engine/animation/armature.h"
#include "engine/base/log.h"
#include "social/friends/friend_kit.h"

namespace hall {

namespace {

constexpr std::uint8_t faint = 125, solid = 255;
constexpr int unread_clip = 6, tap_tolerance = 4;
constexpr float signalling_x = 30, beyond_edge_x = -40, lowest_y = 100, highest_y = 485, slide_speed = 1000;
constexpr float snap_wait_seconds = 2;
constexpr auto snap_timer = "schedule_hide_system";

// Each axis is cut to a whole number before the comparison, so 4.9 still counts as a tap and 5 is
// a drag.
bool is_tap(Point distance) {
    return std::abs(static_cast<int>(distance.x)) <= tap_tolerance &&
           std::abs(static_cast<int>(distance.y)) <= tap_tolerance;
}

}  // namespace

bool FriendBubble::init(Callback<> on_tap) {
    m_on_tap = std::move(on_tap);
    loadTextureNormal("common_new/kong.png");
    ui::stretch(this, {80, 80});
    setTouchListener({this, &FriendBubble::on_btn_bubble});

    m_icon = ui::add_image(this, friend_kit::picture("btn_friend.png"));
    auto* animation = ui::add(this, Armature::create("common/ui_friend/dh_dt_xiaodonghua.ExportJson"));
    animation->playByIndex(unread_clip);
    m_animation = animation;
    // Needs both the icon and the animation, as show_point switches between them.
    rest();
    return true;
}

void FriendBubble::show_point(bool on) {
    m_animation->setVisible(on);
    m_icon->setVisible(!on);
    if (on) setPositionX(signalling_x);
}

void FriendBubble::rest() {
    show_point(false);
    setVisible(true);
    set_strength(faint);
    // A slide still running would carry the bubble away from the position set next.
    stopAllActions();
    setPositionX(0);
}

void FriendBubble::on_btn_bubble(Widget*, TouchEvent event) {
    if (event == TouchEvent::began) pick_up();
    if (event == TouchEvent::moved) setPosition(getTouchMovePos() + m_drag_offset);
    if (event == TouchEvent::ended) drop();
}

void FriendBubble::pick_up() {
    const Point start = getTouchStartPos();
    // The slide and the pending timer must both end here, or they would pull the bubble from under
    // the finger.
    stopAllActions();
    unschedule(snap_timer);
    // Keeps the grip point. A bubble at (0, 200) touched at (10, 210) has the offset (-10, -10),
    // so a finger at (110, 310) puts it at (100, 300).
    m_drag_offset = getPosition() - start;
    set_strength(solid);
    log_info("taviklog>>star_x:%f,star_y:%f", start.x, start.y);
}

void FriendBubble::drop() {
    const Point end = getTouchEndPos();
    setPosition(end + m_drag_offset);
    log_info("taviklog>>end_x:%f,end_y:%f", end.x, end.y);
    // A tap starts no timer, so the bubble stays solid until something else, such as rest, changes
    // it.
    if (is_tap(end - getTouchStartPos())) return m_on_tap();
    scheduleOnce(snap_timer, snap_wait_seconds, {this, &FriendBubble::schedule_hide_system});
}

void FriendBubble::schedule_hide_system() {
    set_strength(faint);
    shrink_bubble();
}

void FriendBubble::shrink_bubble() {
    const auto [x, y] = getPosition();
    const float resting_y = std::clamp(y, lowest_y, highest_y);
    std::vector<Action*> moves;
    // The time grows with the distance to keep the speed constant: from x 460 it is 500 / 1000 =
    // 0.5 seconds. At x 0 or less this step is left out.
    if (x > 0) moves.push_back(act::move_to((x - beyond_edge_x) / slide_speed, {beyond_edge_x, y}));
    // The height is corrected while the bubble is beyond the edge, so the jump is not seen. A y of
    // 600 becomes 485, and 50 becomes 100.
    moves.push_back(act::move_to(0.01f, {beyond_edge_x, resting_y}));
    moves.push_back(act::move_to(0.5f, {0, resting_y}));
    runAction(act::sequence(moves));
}

void FriendBubble::set_strength(std::uint8_t opacity) {
    // The icon is given the opacity separately, and the animation keeps its own.
    setOpacity(opacity);
    m_icon->setOpacity(opacity);
}

}  // namespace hall
