// The text that explains a game's red packets.
#pragma once

#include <span>

#include "core/hall.h"
#include "core/store/records.h"

namespace hall {

// Fills the operator's `pattern`: {RULE1} becomes the odds of the higher kind, and {RULE2} the amounts of each kind.
std::string red_packet_rule(const std::string& pattern, std::span<const struct_packet_item> items);

}  // namespace hall
