// Reads the three configuration archives of the document folder into the store's tables. An archive that is missing or
// does not parse changes nothing. The game list depends on the game groups, so it is read last.
// Each is false only for an archive past the bounds of its text: it is logged and removed, and changes nothing.
#pragma once

#include "core/hall.h"

namespace hall {

class json_value;

bool read_common_json_data();    // 0.zip
bool read_game_json_data();      // 1.zip
bool read_gamelist_json_data();  // 2.zip

// Replaces the game groups, which the login server can also send by themselves.
void read_game_items(const json_value& groups);

}  // namespace hall
