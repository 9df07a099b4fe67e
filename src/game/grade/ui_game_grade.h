// The board on which a game shows the totals of a private room, ranked, and which can be shared as a picture.
#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/table_view.h"
#include "ui/kit/rows.h"
#include "ui/popups/ui_popups.h"

namespace hall {

struct struct_game_grade {
    int rank = 0;  // set by the board
    int score = 0;
    std::string name;
};

struct struct_grade_data {
    std::string room_code;
    std::vector<struct_game_grade> grades;
};

class UIGameGradeItem : public ImageView {
public:
    bool init() override;
    void setRankData(const struct_game_grade& grade);

private:
    Label *m_rank = nullptr, *m_name = nullptr, *m_score = nullptr;
};

class UIGameGrade : public UIPopups {
public:
    // Without rows, the board keeps those that it had.
    static void ShowGameGrade(const struct_grade_data& data);
    bool init() override;

private:
    void showgamegrade(const struct_grade_data& data);
    void set_grade_data(const struct_grade_data& data);
    void fill_cell(Layout* cell, int index);
    void make_room_for(int rows);
    std::string take_picture();
    void on_btn_ok();
    void on_touch_event();

    std::vector<struct_game_grade> m_ranked;
    // What keeps its distance from the top edge and from the bottom edge when the board grows.
    Layout *m_head = nullptr, *m_foot = nullptr;
    TableView* m_table = nullptr;
    Label *m_room = nullptr, *m_time = nullptr;
    ui::RowPool<UIGameGradeItem> m_picture_rows;
};

}  // namespace hall
