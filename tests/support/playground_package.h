// The sample playground package, for a store that has no sandbox to download it from.
#pragma once

#include <string>

namespace test {

// Installs it as that game's. Answers the path of the package's table.json.
std::string install_sample_playground(int game_id);

}  // namespace test
