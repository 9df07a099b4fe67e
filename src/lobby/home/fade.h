// Fades of a node together with everything on it. Each replaces whatever the node was doing, and nothing on the node
// takes touch until it ends.
#pragma once

#include "core/hall.h"
#include "engine/scene/node.h"

namespace hall {

// The node is hidden during the delay.
void fade_tree_in(Node* node, float seconds, float delay = 0);
// Leaves the node hidden.
void fade_tree_out(Node* node, float seconds);
// Ends a fade where it is, and gives touch back.
void stop_fade(Node* node);

}  // namespace hall
