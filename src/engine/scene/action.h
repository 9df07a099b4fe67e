// Changes that a node goes through over time:
//     frame->runAction(act::sequence({act::scale_to(0.1, 1), act::call({this, &Popup::on_open})}));
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/callback.h"
#include "engine/base/geometry.h"

namespace engine {

class Node;

// An action runs on one node at a time.
class Action : public Ref {
public:
    struct Run {
        Node& target;
        bool stopped = false;
    };

    virtual void restart() = 0;
    // Uses up `seconds`, leaving what it does not need. True when it has finished.
    virtual bool advance(Run& run, float& seconds) = 0;
    virtual float duration() const = 0;
};

enum class Ease {
    sine_in,
    sine_out,
    sine_in_out,
    quad_in,
    quad_out,
    back_in,
    back_out,
    bounce_out,
    elastic_out,
};

// All answer autoreleased actions.
namespace act {

Action* move_to(float seconds, Point position);
Action* move_by(float seconds, Point distance);
Action* scale_to(float seconds, float scale);
Action* scale_to(float seconds, float x, float y);
Action* rotate_to(float seconds, float degrees);
Action* rotate_by(float seconds, float degrees);
Action* fade_to(float seconds, std::uint8_t opacity);
Action* fade_in(float seconds);                     // from 0 to 255
Action* fade_out(float seconds);                    // from 255 to 0
Action* progress_to(float seconds, float percent);  // of a ProgressTimer
// Shows the pictures in turn on a Sprite or an ImageView.
Action* animate(std::vector<std::string> files, float seconds_per_frame);
// Anything else: `begin` looks at the node when the action starts and answers what to do at each progress, 0 to 1.
Action* tween(float seconds, std::function<std::function<void(float)>(Node&)> begin);

Action* delay(float seconds);
Action* show();
Action* hide();
Action* remove_self();
Action* call(Callback<> callback);
Action* call_with_node(Callback<Node*> callback);

Action* sequence(const std::vector<Action*>& actions);
Action* spawn(const std::vector<Action*>& actions);
Action* repeat(Action* action, int times);
Action* forever(Action* action);
// Bends the time of a single change such as a move; other actions are answered as they are.
Action* ease(Ease curve, Action* action);

}  // namespace act

}  // namespace engine
