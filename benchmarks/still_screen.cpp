// The whole process on a full screen of the hall where nothing changes, the lobby with its actions stopped, against a
// bare window presenting an unchanged frame: what is left is the walk of the tree, the timers and the wait.
#include "bench.h"
#include "engine/animation/armature.h"
#include "engine/app/director.h"
#include "harness/floor.h"

namespace {

using namespace bench;

// Actions, and the animations that run on timers.
void stop_actions(engine::Node* node) {
    node->stopAllActions();
    if (auto* animation = dynamic_cast<engine::Armature*>(node)) animation->stop();
    for (const auto& child : node->getChildren()) stop_actions(child);
}

bench::Reading measure() {
    Floor floor("still");
    Client client;
    stop_actions(engine::Director::instance().getRunningScene());
    stop_actions(engine::Director::instance().getOverlay());
    return against_floor(client, floor);
}

const Figure figure{"still_screen", 3, measure};

}  // namespace
