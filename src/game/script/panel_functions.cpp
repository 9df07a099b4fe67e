// Script functions that open and set up the panels of a running game.
#include "core/tools/json.h"
#include "game/grade/ui_game_grade.h"
#include "game/red_packet/ui_game_red_packet.h"
#include "game/script/script_functions.h"

namespace hall {

namespace {

using std::string;

// Each is a row of the board: one for each player of a private room.
constexpr std::size_t most_grades = 100;

void show_game_grade(const string& json) {
    const auto board = json_value::parse(json);
    if (!board.valid()) return;
    struct_grade_data data{.room_code = board["room_code"].str()};
    for (const auto& row : board["grade_list"].first(most_grades, "战绩")) {
        const auto grade = row["grade"];
        const bool is_integer = grade.is_number() && grade.real() == grade.i32();
        data.grades.push_back({.score = is_integer ? grade.i32() : 0, .name = row["name"].str()});
    }
    UIGameGrade::ShowGameGrade(data);
}

void set_game_redpacket_info(int x, int y, int z_order, int show) {
    auto* counter = UIGameRedPacket::Instance();
    if (!counter) return;
    counter->setPosition({x, y});
    counter->setZOrder(z_order);
    if (show == 1) UIGameRedPacket::ShowGameRedPacket();
}

const NativeFunction functions[] = {
    {"show_game_grade", show_game_grade},
    {"set_game_redpacket_info", set_game_redpacket_info},
};

}  // namespace

script_functions panel_functions() { return functions; }

}  // namespace hall
