#include "game/playground/playground_layout.h"

#include <algorithm>

#include "core/store/global_data.h"
#include "core/tools/json.h"
#include "engine/base/log.h"
#include "engine/io/file_utils.h"
#include "engine/scene/node.h"
#include "lobby/entry/package_check.h"

namespace hall {
namespace {

Point read_point(const json_value& object, const std::string& prefix) {
    return {object[prefix + "x"].i32(), object[prefix + "y"].i32()};
}

Point name_anchor(int name_type) {
    constexpr int centred = 0, right_aligned = 2;
    return name_type == centred ? anchor::centre : name_type == right_aligned ? anchor::right : anchor::left;
}

struct_chair_info read_chair(const json_value& chair) {
    return {.position = read_point(chair, ""),
            .sit = read_point(chair, "sit_"),
            .status = read_point(chair, "read_"),
            .name = read_point(chair, "name_"),
            .name_anchor = name_anchor(chair["name_type"].i32()),
            .star = read_point(chair, "star_"),
            .vip = read_point(chair, "vip_"),
            .head_height = chair["head_height"].i32(),
            .zorder = chair["zorder"].i32()};
}

}  // namespace

// Every table of a row and every chair is made as widgets: a row wider than the screen could hold, or a table of
// more chairs than any game seats, only costs time.
constexpr int most_tables_in_a_row = 10;
constexpr std::size_t most_chairs = 16;

playground_layout read_playground(int game_id) {
    const auto folder = class_global_data::get_game_install_path(playground_package(game_id)) + "playground/";
    const auto file = json_value::parse_with_comments(read_whole_file(folder + "table.json").value_or(""));

    const int line_count = file["line_count"].i32();
    if (line_count > most_tables_in_a_row) log_info("一行%d张桌子，只放%d张", line_count, most_tables_in_a_row);
    playground_layout layout{.folder = folder,
                             .line_count = std::clamp(line_count, 1, most_tables_in_a_row),
                             .table_size = {file["table_width"].i32(), file["table_height"].i32()},
                             .lock = read_point(file, "lock_"),
                             .label = read_point(file, "label_")};
    for (const auto& chair : file["table"].first(most_chairs, "桌子的椅子")) layout.chairs.push_back(read_chair(chair));
    return layout;
}

}  // namespace hall
