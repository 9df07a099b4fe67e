// The player's props and what using one does, for the prop bag and the player card.
#pragma once

#include "core/hall.h"
#include "core/store/records.h"

namespace engine {
class Node;
}

namespace hall {

struct OwnedProp {
    struct_prop_data prop;
    int count = 0;
};

// Those that can be used, or the others; in the order of their ids.
std::vector<OwnedProp> owned_props(bool usable);

// The panel is kept until the web service answers. The score reset needs a running game, and says so without one.
void use_prop(Node* panel, int id);
inline constexpr const char* only_in_a_game = "该道具只能在游戏房间中使用...";

}  // namespace hall
