#include "support/playground_package.h"

#include <filesystem>

#include "core/store/global_data.h"
#include "support/paths.h"

namespace test {

std::string install_sample_playground() {
    hall::get_share_global_data()->set_last_game(101, 101);
    const auto folder = hall::class_global_data::get_game_install_path(6101);
    std::filesystem::create_directories(folder);
    for (const auto& part : {source_path("sandbox/packages/6101"), build_path("packages/6101")}) {
        std::filesystem::copy(part, folder, std::filesystem::copy_options::recursive);
    }
    return folder + "playground/table.json";
}

}  // namespace test
