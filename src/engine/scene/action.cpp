/*
 * Builds and runs actions that change a node over time, as trees: tweens and instant calls are the
 * leaves, and sequences, spawns and repeats hold other actions. The functions in `act` only build;
 * nothing touches a node before advance() runs. advance() takes the frame's time in `seconds`,
 * leaves there what it did not use, and answers whether it has finished, so a parent can hand the
 * rest to the next action within the same frame. An action must be restarted before it runs again,
 * and parents do this for their children. Once run.stopped is set, they advance no further child.
 */
#include "engine/scene/action.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "engine/widgets/image_view.h"

namespace engine {

namespace {

using Step = std::function<void(float)>;

float bounce_out(float t) {
    const auto arc = [t](float middle, float height) { return 7.5625f * (t - middle) * (t - middle) + height; };
    if (t < 1 / 2.75f) return arc(0, 0);
    if (t < 2 / 2.75f) return arc(1.5f / 2.75f, 0.75f);
    if (t < 2.5f / 2.75f) return arc(2.25f / 2.75f, 0.9375f);
    return arc(2.625f / 2.75f, 0.984375f);
}

// The back and elastic curves leave the range 0 to 1 on their way, and steps must bear that:
// back_in at 0.5 gives 0.25 * (1.351 - 1.702), about -0.09.
float bend(Ease curve, float t) {
    constexpr float pi = std::numbers::pi_v<float>, overshoot = 1.70158f;
    switch (curve) {
        case Ease::sine_in: return 1 - std::cos(t * pi / 2);
        case Ease::sine_out: return std::sin(t * pi / 2);
        case Ease::sine_in_out: return (1 - std::cos(t * pi)) / 2;
        case Ease::quad_in: return t * t;
        case Ease::quad_out: return t * (2 - t);
        case Ease::back_in: return t * t * ((overshoot + 1) * t - overshoot);
        case Ease::back_out: return 1 - bend(Ease::back_in, 1 - t);
        case Ease::bounce_out: return bounce_out(t);
        case Ease::elastic_out: return 1 - std::exp2(-10 * t) * std::cos(t * 2 * pi / 0.3f);
    }
    return t;
}

class Tween : public Action {
public:
    Tween(float seconds, std::function<Step(Node&)> begin)
        : m_duration(seconds > 0 ? seconds : 0), m_begin(std::move(begin)) {}

    void setCurve(Ease curve) { m_curve = curve; }
    float duration() const override { return m_duration; }
    void restart() override { m_started = false; }

    bool advance(Run& run, float& seconds) override {
        const bool starts = !std::exchange(m_started, true);
        if (starts) m_elapsed = 0;
        // A script may run one action on two nodes, and the step must not outlive its node.
        if (starts || m_target != &run.target) {
            m_target = &run.target;
            // Start values are read here, on the first advance, not when the action is built. A
            // new target halfway gets its own step, but the elapsed time runs on.
            m_step = m_begin(run.target);
        }
        m_elapsed += seconds;
        // The margin absorbs the rounding of many added frames. A duration of 0 always finishes
        // here, so the division below never meets it.
        const bool finished = m_elapsed + 1e-5f >= m_duration;
        seconds = std::max(0.f, m_elapsed - m_duration);
        const float progress = finished ? 1 : m_elapsed / m_duration;
        // The last step gets exactly 1, past the curve, because elastic_out ends near 1.0005 and
        // would leave the node slightly off.
        if (m_step) m_step(m_curve && !finished ? bend(*m_curve, progress) : progress);
        return finished;
    }

private:
    float m_duration, m_elapsed = 0;
    bool m_started = false;
    std::function<Step(Node&)> m_begin;
    WeakRef<Node> m_target;
    Step m_step;
    std::optional<Ease> m_curve;
};

class Instant : public Action {
public:
    explicit Instant(Callback<Node*> callback) : m_callback(std::move(callback)) {}

    float duration() const override { return 0; }
    void restart() override {}
    bool advance(Run& run, float&) override {
        m_callback(&run.target);
        return true;
    }

private:
    Callback<Node*> m_callback;
};

class Group : public Action {
public:
    explicit Group(const std::vector<Action*>& actions) {
        for (auto* action : actions) {
            if (action) m_actions.emplace_back(action);
        }
    }

protected:
    std::vector<RefPtr<Action>> m_actions;
};

class Sequence : public Group {
public:
    using Group::Group;

    float duration() const override {
        float total = 0;
        for (const auto& action : m_actions) total += action->duration();
        return total;
    }
    void restart() override { moveTo(0); }
    // Several actions may finish in one frame. With 0.3 s given and 0.1 s left of a tween, the
    // tween leaves 0.2 s in `seconds`, and the next action starts with that.
    bool advance(Run& run, float& seconds) override {
        while (m_current < m_actions.size()) {
            if (!m_actions[m_current]->advance(run, seconds) || run.stopped) return false;
            moveTo(m_current + 1);
        }
        return true;
    }

private:
    void moveTo(std::size_t index) {
        m_current = index;
        if (index < m_actions.size()) m_actions[index]->restart();
    }

    std::size_t m_current = 0;
};

class Spawn : public Group {
public:
    using Group::Group;

    float duration() const override {
        float longest = 0;
        for (const auto& action : m_actions) longest = std::max(longest, action->duration());
        return longest;
    }
    // Must run before the first advance, since it gives m_finished its size.
    void restart() override {
        m_finished.assign(m_actions.size(), false);
        for (const auto& action : m_actions) action->restart();
    }
    bool advance(Run& run, float& seconds) override {
        const float given = seconds;
        for (std::size_t i = 0; i < m_actions.size() && !run.stopped; ++i) {
            if (m_finished[i]) continue;
            float left = given;
            m_finished[i] = m_actions[i]->advance(run, left);
            // Every child gets the full time, and what is left is the least that any leaves. Given
            // 0.5 s, children of 0.2 and 0.4 s leave 0.3 and 0.1, so 0.1 goes on to the parent.
            seconds = std::min(seconds, left);
        }
        return std::ranges::count(m_finished, false) == 0;
    }

private:
    std::vector<char> m_finished;
};

class Repeat : public Action {
public:
    Repeat(Action* action, std::optional<int> times) : m_action(action), m_times(times) {}

    float duration() const override {
        return m_times ? m_action->duration() * static_cast<float>(*m_times) : std::numeric_limits<float>::infinity();
    }
    void restart() override {
        m_rounds = 0;
        m_action->restart();
    }
    bool advance(Run& run, float& seconds) override {
        // Goes through as many rounds as the time allows: 0.5 s over rounds of 0.2 s ends two and
        // puts 0.1 s into the third. Zero times finishes at once.
        while (!m_times || m_rounds < *m_times) {
            if (!m_action->advance(run, seconds) || run.stopped) return false;
            m_action->restart();
            if (m_times) ++m_rounds;
            // Endless rounds that take no time would never give the frame back.
            if (!m_times && m_action->duration() < 0.001f) return false;
        }
        return true;
    }

private:
    RefPtr<Action> m_action;
    std::optional<int> m_times;
    int m_rounds = 0;
};

// The sum may miss `to` by a rounding error at t = 1, so the end is set outright; std::lerp, used
// by the other steps, is exact there.
Step moving(Node& node, Point to) {
    return [&node, from = node.getPosition(), to](float t) { node.setPosition(t == 1 ? to : from + (to - from) * t); };
}

Step turning(Node& node, float to) {
    return [&node, from = node.getRotation(), to](float t) { node.setRotation(std::lerp(from, to, t)); };
}

// A curve can overshoot: from 0 to 255, back_out at 0.5 gives about 277, which does not fit the
// byte without the clamp.
Step fading(Node& node, float from, float to) {
    return [&node, from, to](float t) {
        node.setOpacity(static_cast<std::uint8_t>(std::clamp(std::lerp(from, to, t), 0.f, 255.f)));
    };
}

void show_picture(Node& node, const std::string& file) {
    if (node.shownPicture() == file) return;
    if (auto* sprite = dynamic_cast<Sprite*>(&node)) sprite->loadTexture(file);
    if (auto* image = dynamic_cast<ImageView*>(&node)) image->loadTexture(file);
}

}  // namespace

namespace act {

Action* tween(float seconds, std::function<Step(Node&)> begin) { return construct<Tween>(seconds, std::move(begin)); }

Action* move_to(float seconds, Point position) {
    return tween(seconds, [=](Node& node) { return moving(node, position); });
}

// The goal is worked out at each start, so three repeats by 10 move a node from 0 to 30.
Action* move_by(float seconds, Point distance) {
    return tween(seconds, [=](Node& node) { return moving(node, node.getPosition() + distance); });
}

Action* scale_to(float seconds, float scale) { return scale_to(seconds, scale, scale); }

Action* scale_to(float seconds, float x, float y) {
    return tween(seconds, [=](Node& node) -> Step {
        return [&node, from = Point{node.getScaleX(), node.getScaleY()}, x, y](float t) {
            node.setScale(std::lerp(from.x, x, t), std::lerp(from.y, y, t));
        };
    });
}

Action* rotate_to(float seconds, float degrees) {
    return tween(seconds, [=](Node& node) { return turning(node, degrees); });
}

Action* rotate_by(float seconds, float degrees) {
    return tween(seconds, [=](Node& node) { return turning(node, node.getRotation() + degrees); });
}

Action* fade_to(float seconds, std::uint8_t opacity) {
    return tween(seconds, [=](Node& node) { return fading(node, node.getOpacity(), opacity); });
}

// Starts from 0 whatever the node's opacity is; fade_to starts from the current one.
Action* fade_in(float seconds) {
    return tween(seconds, [](Node& node) { return fading(node, 0, 255); });
}

Action* fade_out(float seconds) {
    return tween(seconds, [](Node& node) { return fading(node, 255, 0); });
}

Action* progress_to(float seconds, float percent) {
    return tween(seconds, [=](Node& node) -> Step {
        auto* bar = dynamic_cast<ProgressTimer*>(&node);
        // On any other node the tween still takes its time but changes nothing.
        if (!bar) return {};
        return
            [bar, from = bar->getPercentage(), percent](float t) { bar->setPercentage(std::lerp(from, percent, t)); };
    });
}

Action* animate(std::vector<std::string> files, float seconds_per_frame) {
    // Counted before `files` is moved into the lambda below.
    const auto count = static_cast<float>(files.size());
    return tween(count * seconds_per_frame, [files = std::move(files), count](Node& node) -> Step {
        if (files.empty()) return {};
        // `files` refers to the list inside the tween's own m_begin, which outlives the step. With
        // 4 files, t = 0.5 shows index 2, and t = 1 would give 4, so it is held at 3.
        return [&node, &files, count](float t) {
            show_picture(node, files[static_cast<std::size_t>(std::clamp(t * count, 0.f, count - 1))]);
        };
    });
}

Action* delay(float seconds) {
    return tween(seconds, [](Node&) { return Step(); });
}

Action* call_with_node(Callback<Node*> callback) { return construct<Instant>(std::move(callback)); }
Action* call(Callback<> callback) {
    return call_with_node([callback = std::move(callback)] { callback(); });
}
Action* show() {
    return call_with_node([](Node* node) { node->setVisible(true); });
}
Action* hide() {
    return call_with_node([](Node* node) { node->setVisible(false); });
}
Action* remove_self() {
    return call_with_node([](Node* node) { node->removeFromParent(); });
}

Action* sequence(const std::vector<Action*>& actions) { return construct<Sequence>(actions); }
Action* spawn(const std::vector<Action*>& actions) { return construct<Spawn>(actions); }
// A null action gives null, which a sequence or spawn leaves out.
Action* repeat(Action* action, int times) { return action ? construct<Repeat>(action, times) : nullptr; }
Action* forever(Action* action) { return action ? construct<Repeat>(action, std::nullopt) : nullptr; }

// Sets the curve on the given action itself and returns it. Anything but a tween, null included,
// comes back unchanged, so a sequence's parts must be eased one by one.
Action* ease(Ease curve, Action* action) {
    if (auto* change = dynamic_cast<Tween*>(action)) change->setCurve(curve);
    return action;
}

}  // namespace act

}  // namespace engine
