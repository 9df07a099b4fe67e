/*
 * Copies two source folders into one game's install folder and answers where its table.json lies.
 */
#include "support/playground_package.h"

#include <filesystem>

#include "core/store/global_data.h"
#include "support/paths.h"

namespace test {

std::string install_sample_playground(int game_id) {
    const auto folder = hall::class_global_data::get_game_install_path(6000 + game_id);
    std::filesystem::create_directories(folder);
    // Both parts go into the same folder. Without an overwrite option, copy throws on a file that
    // is already there, as on a second install.
    for (const auto& part : {source_path("sandbox/packages/6101"), build_path("packages/6101")}) {
        std::filesystem::copy(part, folder, std::filesystem::copy_options::recursive);
    }
    return folder + "playground/table.json";
}

}  // namespace test
