// The logon screen's progress bar and its status line.
#pragma once

#include "core/hall.h"
#include "engine/scene/node.h"

namespace engine {
class Label;
class ProgressTimer;
}  // namespace engine

namespace hall {

class logon_progress : public Node {
public:
    enum class stage { connecting, configuring, logging_on, verifying };

    static logon_progress* create() { return make<logon_progress>(); }
    bool init() override;

    // Shows the stage, and runs the bar to `target` from `start`, or with 0 from where it stands.
    void set_loading_percent(float target, stage now, float start = 0);

private:
    ProgressTimer* m_bar = nullptr;
    Label* m_status = nullptr;
};

}  // namespace hall
