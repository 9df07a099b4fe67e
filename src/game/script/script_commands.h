// What a script may have the hall do beyond the game: the lobby's commands, and addresses opened outside the hall.
// Whatever leaves the device or costs money is the player's to allow, and the player is asked, by name and place.
#pragma once

#include <functional>
#include <string>

#include "core/hall.h"

namespace hall {

enum class script_command_rule { posted, asked, refused };

struct script_command_verdict {
    script_command_rule rule;
    std::string address;  // what an asked command opens
};

// A game enters rooms and opens the hall's panels; it opens a web page as ask_to_leave_for does, and sends no text
// message.
script_command_verdict rule_of_script_command(const std::string& command);

// Leaves the hall for the address by `leave`: at once for one of the operator's hosts, else once the player has said
// yes, if the package that asked still runs then. False for an empty address, or one too long to show, which is
// refused.
bool ask_to_leave_for(const std::string& address, std::function<void()> leave);

}  // namespace hall
