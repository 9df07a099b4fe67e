/*
 * Stands in for a person at the screen: finds what is visible by its text or picture, waits for
 * it, and touches it. Application time comes from a stepped clock that moves only when a method
 * here advances it, mostly by one frame per update, so long animations pass quickly. Searches walk
 * the running scene and the overlay and list the topmost node first; taps build on them and wait
 * until the target can be reached. Log lines are collected meanwhile, and an unexpected error
 * among them fails the test when the player is destroyed. One State holds the clock, the log and
 * the frame comparison.
 */
#include "support/player.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

#include "engine/app/display.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/io/file_utils.h"
#include "engine/io/http_client.h"
#include "engine/render/renderer.h"
#include "engine/widgets/button.h"
#include "engine/widgets/edit_box.h"
#include "support/paths.h"

namespace test {

using namespace engine;
using namespace std::chrono_literals;

namespace {

constexpr double frame_seconds = 1.0 / 60;
// Real time, and only ever used up by a test that fails.
constexpr auto patience = 40s;

// The date follows the steady time in whole seconds: with date_at_zero at 1000 and now at 2.7 it
// is 1002. Both values are atomic, because the application may read the time from other threads.
struct SteppedClock : Clock {
    double steady() const override { return now; }
    std::int64_t epoch() const override { return date_at_zero + static_cast<std::int64_t>(now); }

    std::atomic<double> now = 0;
    std::atomic<std::int64_t> date_at_zero = std::time(nullptr);
};

// The part of a node that neither the screen's edge nor a clipping ancestor cuts off.
Rect visible_part(const Node& node) {
    Rect part = node.getWorldBounds().intersection({{}, visible_size()});
    for (const Node* above = node.getParent(); above; above = above->getParent()) {
        // A parent that does not clip lets its children show outside its bounds, so only clipping
        // ones count.
        if (above->clipsChildren()) part = part.intersection(above->getWorldBounds());
    }
    return part;
}

// An invisible node hides its whole branch. A fully transparent or cut-off one is merely left out
// itself, and its children are still looked at.
void collect_seen(Node* node, std::vector<Node*>& seen) {
    if (!node || !node->isVisible()) return;
    if (node->getOpacity() > 0 && !visible_part(*node).empty()) seen.push_back(node);
    for (const auto& child : node->getChildren()) collect_seen(child, seen);
}

std::vector<Node*> seen_topmost_first() {
    std::vector<Node*> seen;
    collect_seen(Director::instance().getRunningScene(), seen);
    // The overlay lies above the scene, so it is collected last and comes first once the list is
    // reversed.
    collect_seen(Director::instance().getOverlay(), seen);
    std::ranges::reverse(seen);
    return seen;
}

// A node holds itself, and a null ancestor holds nothing.
bool holds(const Node* ancestor, const Node* node) {
    while (node && node != ancestor) node = node->getParent();
    return node != nullptr;
}

// Whether a touch on the node's middle is a touch on the node, rather than on something that lies over it.
bool is_within_reach(Node& node) {
    // The parent is checked as well, because a button's caption is a child of the button and
    // cannot be tapped while that is disabled.
    for (const Node* self : {static_cast<const Node*>(&node), static_cast<const Node*>(node.getParent())}) {
        const auto* button = dynamic_cast<const Button*>(self);
        if (button && !button->isTouchEnabled()) return false;
    }
    const Rect part = visible_part(node);
    // Asks for the middle of the visible part, which is where the tap will land when the node is
    // partly cut off.
    const Widget* hit = TouchDispatcher::widgetAt(part.centre());
    if (!node.isShown() || part.empty() || !hit) return false;
    // Either the node lies inside the widget that takes the touch, like a caption in its button,
    // or that widget is a part of the node.
    if (holds(hit, &node) || holds(&node, hit)) return true;
    // A caption or a picture is often served by a small button that stands beside it in the tree.
    const auto* widget = dynamic_cast<const Widget*>(&node);
    // Less than half the screen's height, so that a large panel lying over the node does not pass
    // for its button. A node that takes touches itself gets no such allowance.
    const bool small = hit->getWorldBounds().height < visible_size().height / 2;
    return !(widget && widget->isTouchEnabled()) && small && holds(hit->getParent(), &node);
}

// Top to bottom, then left to right. Heights are rounded to rows of 8 units, so middles at 402 and
// 398 both fall in row 50 and x decides, while 380 falls in row 48 and comes later. The row is
// negated because y grows upwards.
bool reads_before(const Node* a, const Node* b) {
    const Point p = a->getWorldBounds().centre(), q = b->getWorldBounds().centre();
    return std::pair(-std::lround(p.y / 8), p.x) < std::pair(-std::lround(q.y / 8), q.x);
}

}  // namespace

struct Player::State {
    // The clock moves before the update, so the frame already sees its new time.
    void step(double seconds = frame_seconds) {
        clock.now = clock.now + seconds;
        Director::instance().update();
        if (compares_frames) compare_frame();
    }

    // Draws the frame once in parts and once whole, and fails if the two differ. It stops after
    // the first difference, so the saved pictures are those of that frame and not of a later one.
    void compare_frame() {
        if (!Display::instance().isOpen() || failed_frame) return;
        auto& renderer = Display::instance().renderer();
        // Must be on before the drawing below, which then produces both pictures.
        if (!renderer.drawsWholeBeside()) renderer.setDrawsWholeBeside(true);
        Director::instance().draw();
        const double share = renderer.lastDrawnShare();
        ++compared;
        // A share of 0 means that nothing was redrawn and 1 that everything was; only what lies
        // between counts as drawn in parts.
        drawn_in_parts += share > 0 && share < 1;
        const Image parts = renderer.readFrame(), whole = renderer.readWholeFrame();
        if (parts.pixels == whole.pixels) return;
        failed_frame = compared;
        parts.save(build_path("screens/frame_in_parts.png"));
        whole.save(build_path("screens/frame_whole.png"));
        std::size_t different = 0;
        // Bounded by the smaller picture, in case the two differ in size.
        for (std::size_t i = 0; i < std::min(parts.pixels.size(), whole.pixels.size()); ++i) {
            different += parts.pixels[i] != whole.pixels[i];
        }
        ADD_FAILURE() << "frame " << compared << ", drawn in parts, differs from it drawn whole in " << different
                      << " pixels: see build/screens/frame_in_parts.png and frame_whole.png";
    }

    bool compares_frames = false;
    // failed_frame is the number of the first frame that differed. Frames count from 1, so 0 means
    // none.
    int compared = 0, drawn_in_parts = 0, failed_frame = 0;

    SteppedClock clock;
    std::mutex log_mutex;
    std::vector<std::pair<LogLevel, std::string>> log;
    // Parts of lines; an error that contains one of them does not fail the test.
    std::vector<std::string> expected_errors;
};

Player::Player() : m_state(std::make_unique<State>()) {
    set_clock(&m_state->clock);
    // Lines may be logged from other threads, hence the lock. The sink holds the state's address,
    // so it must be removed before the state goes.
    set_log_sink([state = m_state.get()](LogLevel level, const std::string& line) {
        const std::lock_guard lock(state->log_mutex);
        state->log.emplace_back(level, line);
    });
}

// The director shuts down first, while its last lines are still collected and the clock still
// runs. The sink and the clock are detached next, before the state they point to is freed, and
// only then are the errors judged.
Player::~Player() {
    Director::shutDown();
    set_log_sink({});
    set_clock(nullptr);
    for (const auto& [level, line] : m_state->log) {
        const auto is_in_line = [&text = line](const std::string& part) { return text.find(part) != text.npos; };
        if (level == LogLevel::error && std::ranges::none_of(m_state->expected_errors, is_in_line)) {
            ADD_FAILURE() << "logged: " << line;
        }
    }
}

void Player::compares_every_frame() { m_state->compares_frames = true; }
int Player::compared_frames() const { return m_state->compared; }
int Player::frames_drawn_in_parts() const { return m_state->drawn_in_parts; }

Scene* Player::opens_stage(int width, int height) {
    FileUtils::instance().setResourceRoot(build_path("resources"));
    Display::instance().openOffscreen(width, height);
    // The design height is always 640 and the width follows the proportions: 1280 by 720 gives 640
    // * 1280 / 720 = 1137, rounded down.
    Director::instance().setDesignResolution({640 * width / height, 640});
    auto* scene = Scene::create();
    Director::instance().runWithScene(scene);
    m_state->step();
    return scene;
}

// Whole matches win, and parts of a text count only when there are none: "188" finds "188元宝"
// unless some node reads just "188". A picture matches by its full path or by its end after a
// slash, so "btn_ready.png" finds "twenty_one/btn_ready.png". The topmost node comes first.
std::vector<Node*> Player::find_all(const std::string& what) const {
    std::vector<Node*> whole, partial;
    for (Node* node : seen_topmost_first()) {
        const auto text = node->shownText(), picture = node->shownPicture();
        if (text == what || picture == what || picture.ends_with('/' + what)) whole.push_back(node);
        if (text.find(what) != text.npos) partial.push_back(node);
    }
    return whole.empty() ? partial : whole;
}

Node* Player::find(const std::string& what) const {
    const auto nodes = find_all(what);
    return nodes.empty() ? nullptr : nodes.front();
}

// Judges the screen as it is now, without letting a frame pass.
testing::AssertionResult Player::sees(const std::string& what) const {
    if (find(what)) return testing::AssertionSuccess() << what << " is on screen";
    return testing::AssertionFailure() << "no " << what << " among: " << screen_contents();
}

std::string Player::screen_contents() const {
    std::string contents;
    for (const Node* node : seen_topmost_first()) {
        for (const auto& name : {node->shownText(), node->shownPicture()}) {
            // The brackets are part of the comparison, so "[1]" is still listed after "[11]".
            const auto item = '[' + name + "] ";
            if (!name.empty() && contents.find(item) == contents.npos) contents += item;
        }
    }
    return contents;
}

Image Player::saves_screen(const std::string& name) {
    waits(0.5);  // for zooms and slides to end
    Image shown = Director::instance().screenshot();
    EXPECT_TRUE(shown.save(build_path("screens/" + name + ".png")));
    return shown;
}

namespace {

// Stricter than find(), which also accepts a part of a text: waiting for "10" does not end at
// "100".
bool shows_whole(const Node& node, const std::string& what) {
    const auto picture = node.shownPicture();
    return node.shownText() == what || picture == what || picture.ends_with('/' + what);
}

bool shows_start(const Node& node, const std::string& start) { return node.shownText().starts_with(start); }

}  // namespace

testing::AssertionResult Player::waits_for_any(const std::string& what,
                                               bool (*shows)(const Node&, const std::string&)) {
    const auto shown = [&] {
        return std::ranges::any_of(seen_topmost_first(), [&](Node* node) { return shows(*node, what); });
    };
    if (waits_until(shown)) return testing::AssertionSuccess() << what << " is on screen";
    return testing::AssertionFailure() << "no " << what << " among: " << screen_contents();
}

testing::AssertionResult Player::waits_for(const std::string& what) { return waits_for_any(what, shows_whole); }

testing::AssertionResult Player::waits_for_start(const std::string& start) { return waits_for_any(start, shows_start); }

// Uses find(), so a longer text that contains the words has to go as well.
testing::AssertionResult Player::waits_until_gone(const std::string& what) {
    return waits_until([&] { return !find(what); }) << " (waited for " << what << " to go)";
}

// The application's time must not run away from a slow machine's sockets, or its time-outs would strike: it keeps to
// real time during a web call, and to a few times that once a wait is longer than any animation.
testing::AssertionResult Player::waits_until(const std::function<bool()>& condition) {
    // The deadline is in real time, whereas the start below is in application time.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    const double started = steady_seconds();
    // Checked before the first frame, so a condition that already holds costs no time.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return testing::AssertionFailure() << "waited in vain; on screen: " << screen_contents();
        }
        const bool calling = HttpClient::instance().pendingCount() > 0;
        // During a web call 2 ms of sleep go with 2 ms of application time. Otherwise a frame of
        // about 16.7 ms costs 0.5 ms of sleep in the first second, up to 33 times real time, and 4
        // ms after that, about 4 times.
        std::this_thread::sleep_for(calling ? 2ms : steady_seconds() - started < 1 ? 500us : 4ms);
        m_state->step(calling ? 0.002 : frame_seconds);
    }
    return testing::AssertionSuccess();
}

void Player::waits(double seconds) {
    // Whole frames, and the rest last.
    const auto frames = static_cast<long>(seconds / frame_seconds + 1e-9);
    for (long frame = 0; frame < frames; ++frame) m_state->step(frame_seconds);
    if (const double rest = seconds - static_cast<double>(frames) * frame_seconds; rest > 1e-9) m_state->step(rest);
}

// No frame runs in between, so the next update meets the whole gap at once.
void Player::skips(double seconds) { m_state->clock.now = m_state->clock.now + seconds; }

void Player::waits_for_a_new_second() {
    const auto second = m_state->clock.epoch();
    // The last step is cut to end just past the full second: from 2.995 it is 0.005 and not a
    // whole frame. The added millionth carries it over the edge, and keeps the step above zero
    // when the clock stands exactly on a second.
    while (m_state->clock.epoch() == second)
        m_state->step(std::min(frame_seconds, std::ceil(m_state->clock.now) - m_state->clock.now + 1e-6));
}

void Player::sets_date(std::int64_t epoch_seconds) {
    // Moves only the date, so running animations and time-outs notice nothing. With date_at_zero
    // at 1000 and 5 seconds gone, asking for 2000 adds 995, and 1995 + 5 is the date wanted.
    m_state->clock.date_at_zero += epoch_seconds - m_state->clock.epoch();
}

// Asks `choose` again before every frame, because the target may appear, move or be covered
// meanwhile. It must stay within reach for more than 0.05 seconds and be at rest, or for more than
// a second if it keeps moving; losing it starts the count again.
void Player::taps_when_ready(const std::string& what, const std::function<Node*()>& choose) {
    Rect last_seen;
    double reachable_since = steady_seconds();
    const auto ready = waits_until([&] {
        const Node* node = choose();
        const Rect seen = node ? visible_part(*node) : Rect();
        // Compares with the place seen one frame earlier and stores the new one in the same step.
        const bool at_rest = std::exchange(last_seen, seen) == seen;
        if (!node) reachable_since = steady_seconds();
        // What pulses for ever is never at rest.
        return node && steady_seconds() - reachable_since > (at_rest ? 0.05 : 1);
    });
    // No frame has passed since the last look, so the place is still right.
    if (ready) return tap_at(last_seen.centre());
    ADD_FAILURE() << "cannot tap " << what << ": it is missing, covered or disabled; " << ready.message();
}

void Player::tap(const std::string& what, int index) {
    taps_when_ready(what, [&]() -> Node* {
        auto nodes = find_all(what);
        // Without an index the topmost match within reach is taken, and covered ones are passed
        // over.
        if (index < 0) {
            const auto found = std::ranges::find_if(nodes, [](Node* node) { return is_within_reach(*node); });
            return found == nodes.end() ? nullptr : *found;
        }
        std::ranges::stable_sort(nodes, reads_before);
        // With an index, covered matches keep their number. The tap waits for the chosen one and
        // does not slip to its neighbour.
        return index < std::ssize(nodes) && is_within_reach(*nodes[index]) ? nodes[index] : nullptr;
    });
}

void Player::tap(Node* node) {
    ASSERT_TRUE(node) << "nothing to tap among: " << screen_contents();
    // Frames run during the wait and may destroy the node. The weak reference then turns null, and
    // the tap fails with a message instead of touching freed memory.
    const WeakRef<Node> watched = node;
    taps_when_ready(node->shownText() + node->shownPicture(),
                    [&] { return watched && is_within_reach(*watched) ? watched.get() : nullptr; });
}

// With no duration the touch begins and ends within the same frame, with no move between.
void Player::tap_at(Point point) { drag(point, point, 0); }

void Player::drag(Point from, Point to, double seconds) {
    auto& touches = Director::instance().touches();
    touches.begin(from);
    const int frames = static_cast<int>(seconds / frame_seconds);
    // Each move gets a frame of its own, so the application sees a path and not a jump. 0.11
    // seconds make 6 moves, and the last of them is already at the end point.
    for (int frame = 1; frame <= frames; ++frame) {
        m_state->step();
        touches.move(from + (to - from) * (static_cast<float>(frame) / static_cast<float>(frames)));
    }
    touches.end(to);
    m_state->step();
}

void Player::type(const std::string& what, const std::string& text) {
    tap(what);
    type(text);
}

void Player::type(const std::string& text) {
    // Holds the box, in case a key press makes the application drop it.
    const RefPtr<EditBox> box = EditBox::focused();
    ASSERT_TRUE(box) << "no edit box has the keyboard";
    box->pressKey(EditKey::end);
    // The size counts bytes, so there is at least one backspace for each character, and more than
    // needed for text such as Chinese.
    for (auto left = box->getText().size(); left > 0; --left) box->pressKey(EditKey::backspace);
    box->insertText(text);
    box->pressKey(EditKey::enter);
    m_state->step();
}

void Player::presses_back() {
    Director::instance().pressKey(Key::back);
    m_state->step();
}

// Can be called before or after the error, since errors are judged only at the end. An expected
// error that does not come is no failure.
void Player::expects_error(const std::string& part) { m_state->expected_errors.push_back(part); }

// Counts lines of every level, the expected errors included.
int Player::logged(const std::string& part) const {
    const std::lock_guard lock(m_state->log_mutex);
    return static_cast<int>(std::ranges::count_if(
        m_state->log, [&](const auto& entry) { return entry.second.find(part) != std::string::npos; }));
}

std::string Player::log() const {
    const std::lock_guard lock(m_state->log_mutex);
    std::string text;
    for (const auto& [level, line] : m_state->log) text += line + '\n';
    return text;
}

}  // namespace test
