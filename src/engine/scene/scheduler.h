// Advances the timers and actions of the nodes on stage.
#pragma once

#include "engine/scene/action.h"
#include "engine/scene/node.h"

namespace engine {

struct Timer {
    std::string name;
    Callback<float> callback;
    double interval = 0, elapsed = 0;
    bool repeats = false, stopped = false;
    bool pump = false;  // see Node::schedulePump
    std::uint64_t started_in_tick = 0;
};

struct RunningAction {
    RefPtr<Action> action;
    Action::Run run;
    std::uint64_t started_in_tick = 0;
};

struct Node::Activity {
    std::vector<std::shared_ptr<Timer>> timers;
    std::vector<std::shared_ptr<RunningAction>> actions;
    bool listed = false;
};

class Scheduler {
public:
    static Scheduler& instance();

    // Lists a node on stage that has something to run.
    void watch(Node& node);
    void tick(float seconds);
    // Between ticks, when a worker has brought news: fires each pump once.
    void firePumps();
    // What starts during a tick gets none of that tick's time.
    std::uint64_t currentTick() const { return m_tick; }

private:
    void advanceActions(Node& node, float seconds);
    void advanceTimers(Node& node, float seconds);

    std::vector<WeakRef<Node>> m_nodes;
    std::vector<std::shared_ptr<RunningAction>> m_due_actions;
    std::uint64_t m_tick = 0;
};

}  // namespace engine
