#include "engine/scene/scheduler.h"

#include "engine/app/director.h"
#include "engine/base/shared.h"

namespace engine {

namespace {

constexpr int most_firings_per_tick = 10;
// Sums of frame times fall a hair short of round intervals.
constexpr double slack = 1e-6;

// A scene that is about to go must not take messages that are meant for the next one.
bool may_fire(const Node& node, const Timer& timer) {
    return !timer.stopped && node.isRunning() && !Director::instance().isSceneChangePending();
}

void advance(Node& node, Timer& timer, float seconds) {
    timer.elapsed += seconds;
    for (int firings = 0; may_fire(node, timer) && timer.elapsed + slack >= timer.interval; ++firings) {
        if (!timer.repeats || !timer.callback) node.unschedule(timer.name);
        if (!timer.repeats || timer.interval <= 0) {
            return timer.callback(static_cast<float>(std::exchange(timer.elapsed, 0)));
        }
        if (firings == most_firings_per_tick) {
            timer.elapsed = 0;
            return;
        }
        timer.elapsed -= timer.interval;
        timer.callback(static_cast<float>(timer.interval));
    }
}

}  // namespace

Scheduler& Scheduler::instance() { return shared<Scheduler>(); }

void Scheduler::watch(Node& node) {
    if (!node.m_running || !node.m_activity || std::exchange(node.m_activity->listed, true)) return;
    m_nodes.emplace_back(&node);
}

void Scheduler::tick(float seconds) {
    ++m_tick;
    // By index up to the count at the start: nodes that a step adds wait for the next tick, and the list may grow.
    for (std::size_t i = 0, count = m_nodes.size(); i < count; ++i) {  // NOLINT(modernize-loop-convert)
        const RefPtr<Node> node = m_nodes[i].get();
        if (!node) continue;
        advanceActions(*node, seconds);
        advanceTimers(*node, seconds);
    }
    std::erase_if(m_nodes, [](const WeakRef<Node>& node) {
        if (!node) return true;
        auto& activity = *node->m_activity;
        activity.listed = node->m_running && !(activity.timers.empty() && activity.actions.empty());
        return !activity.listed;
    });
}

// The time stays with the ticks, so that a pump keeps its pace between two pieces of news.
void Scheduler::firePumps() {
    for (std::size_t i = 0, count = m_nodes.size(); i < count; ++i) {  // NOLINT(modernize-loop-convert)
        const RefPtr<Node> node = m_nodes[i].get();
        if (!node) continue;
        for (const auto& timer : std::vector(node->m_activity->timers)) {
            if (timer->pump && may_fire(*node, *timer)) timer->callback(0);
        }
    }
}

void Scheduler::advanceActions(Node& node, float seconds) {
    m_due_actions = node.m_activity->actions;
    for (const auto& running : m_due_actions) {
        if (running->run.stopped || running->started_in_tick == m_tick || !node.isRunning()) continue;
        float left = seconds;
        if (running->action->advance(running->run, left)) std::erase(node.m_activity->actions, running);
    }
    m_due_actions.clear();
}

void Scheduler::advanceTimers(Node& node, float seconds) {
    for (const auto& timer : std::vector(node.m_activity->timers)) {
        if (timer->started_in_tick != m_tick) advance(node, *timer, seconds);
    }
}

}  // namespace engine
