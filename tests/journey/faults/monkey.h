// A player without a plan: touches whatever can be touched, and prefers what is new to it.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/fault_run.h"
#include "support/player.h"

namespace test {

class Monkey {
public:
    Monkey(Player& player, FaultRun& run) : m_player(player), m_run(run) {}

    // One tap, drag, text or back key.
    void acts();
    // For its next few actions it mostly taps the last of these things that it sees. Chance alone seldom gets far.
    void heads_for(std::vector<std::string> route);

    // Whether the lobby's first page or the logon's buttons are there, with nothing over them.
    bool is_home() const;
    // One tap, on what looks most like an exit and has been tried least since forgets_exits().
    void tries_an_exit();
    void forgets_exits() { m_tried_exits.clear(); }

    // The class names of everything that has been on screen.
    const std::set<std::string>& classes_seen() const { return m_classes_seen; }
    std::size_t controls_touched() const { return m_touched.size(); }
    std::string last_actions() const;

private:
    struct Control {
        std::string name;  // its owner's class, its pictures and captions, and its place
        engine::Point point;
    };

    std::vector<Control> looks();
    void collect(engine::Node* node, std::string owner, std::vector<Control>& controls);
    const Control& choose(const std::vector<Control>& controls);
    bool follows_route();
    engine::Point anywhere();
    void taps(const Control& control);
    void note(const std::string& action);

    Player& m_player;
    FaultRun& m_run;
    std::map<std::string, int> m_touched, m_tried_exits;
    std::string m_last_touched;
    std::vector<std::string> m_route;
    int m_route_actions = 0;
    std::set<std::string> m_classes_seen;
    std::deque<std::string> m_actions;
};

}  // namespace test
