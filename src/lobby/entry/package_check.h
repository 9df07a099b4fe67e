// Makes sure that a game's packages are installed and current before its room is entered.
#pragma once

#include "core/hall.h"
#include "engine/base/callback.h"

namespace hall {

constexpr bool is_mini_game(int id) { return id >= 1001 && id <= 1999; }

// The package with the look of a game's playground.
constexpr int playground_package(int game_id) { return 6000 + game_id; }

// True when the package is ready. Otherwise the player is asked, and `on_updated` runs after a successful download.
bool check_geme_download(int game_id, const Callback<>& on_updated);
bool check_playground_download(int game_id, const Callback<>& on_updated);
// A mini game that the server does not list is passed over in silence.
bool check_mini_game_download(int game_id, const Callback<>& on_updated);

}  // namespace hall
