/*
 * Shows a ranked score board and turns it into a picture for sharing. New data is sorted and
 * numbered into m_ranked, which feeds both the scrolling list and the picture. For the picture the
 * list is hidden, the board grows to fit the rows, a screenshot is saved, and the resting layout
 * is put back before the popup closes.
 */
#include "game/grade/ui_game_grade.h"

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "ui/panel.h"

namespace hall {

namespace {

// Positions count from the board's centre, so at rest the left edge is at -397 and the bottom edge
// at -237.
constexpr int width = 794, resting_height = 474, left = -width / 2, bottom = -resting_height / 2;
constexpr int row_height = 60, rows_in_view = 4;
constexpr Color ink{192, 108, 10};

std::string grade_picture(const std::string& name) { return "common_new/game_grade/" + name + ".png"; }

void share(const std::string& path) {
    constexpr int to_a_chat = 0;
    if (!get_share_global_data()->have_module_share_wechat()) {
        UIHinting::ShowHinting("温馨提示：请将战绩截图并分享给好友哦~");
    } else if (!class_tools::share_wechat_image(path, to_a_chat)) {
        return UIHinting::ShowHinting("微信分享接口调用失败，请重试...");
    }
    class_tools::delete_file(path);
}

}  // namespace

bool UIGameGradeItem::init() {
    if (!ImageView::init()) return false;
    loadTexture(grade_picture("grade_item_bg"));
    setAnchorPoint(anchor::bottom_left);
    const Point middle = getSize().centre();
    m_rank = ui::add_label(this, "", 24, ink, {86, middle.y});
    m_name = ui::add_label(this, "", 24, ink, middle);
    m_score = ui::add_label(this, "", 24, ink, {627, middle.y});
    return true;
}

void UIGameGradeItem::setRankData(const struct_game_grade& grade) {
    m_rank->setText(std::to_string(grade.rank));
    m_name->setText(grade.name);
    // The sign is written for gains too: 50 shows as "+50" and 0 as "+0".
    m_score->setText(format("%+d", grade.score));
}

void UIGameGrade::ShowGameGrade(const struct_grade_data& data) {
    auto* board = ui::instance<UIGameGrade>();
    if (!board) return;
    board->showgamegrade(data);
    ui::raise_to_top(board);
}

bool UIGameGrade::init() {
    if (!UIPopups::init()) return false;
    SetPopupGui(grade_picture("grade_bg"));
    hide_close_btn(false);
    ui::on_tap(this, this, &UIGameGrade::on_touch_event, ui::Sound::none);

    m_head = ui::add_layout(GetPopupGui());
    ui::add_image(m_head, grade_picture("grade_title"), {0, resting_height / 2 - 52});
    ui::add_image(m_head, grade_picture("label_rank"), {left + 120, 130});
    ui::add_image(m_head, grade_picture("label_name"), {0, 130});
    ui::add_image(m_head, grade_picture("label_grade"), {260, 130});

    m_table = TableView::create({740, rows_in_view * row_height}, row_height);
    m_table->setTopDown(true);
    m_table->setCellFiller({this, &UIGameGrade::fill_cell});
    ui::add(GetPopupGui(), m_table, {left + 31, bottom + 100});

    m_foot = ui::add_layout(GetPopupGui());
    m_room = ui::add_label(m_foot, "", 20, ink, {left + 35, bottom + 70}, anchor::left);
    m_time = ui::add_label(m_foot, "", 20, ink, {left + 35, bottom + 40}, anchor::left);
    ui::add_label(m_foot, "好友房仅供娱乐，请勿他用！", 20, ink, {106, bottom + 40}, anchor::left);
    ui::add_button(m_foot, grade_picture("share_grade"), {0, bottom + 55}, this, &UIGameGrade::on_btn_ok);
    make_room_for(rows_in_view);
    return true;
}

void UIGameGrade::showgamegrade(const struct_grade_data& data) {
    if (!openPopups(false)) return;
    set_grade_data(data);
    m_table->reloadData(static_cast<int>(m_ranked.size()));
}

void UIGameGrade::set_grade_data(const struct_grade_data& data) {
    m_room->setText("房间号：" + data.room_code);
    int year = 0, month = 0, day = 0, weekday = 0, hour = 0, minute = 0, second = 0;
    class_tools::get_current_time(year, month, day, weekday, hour, minute, second);
    m_time->setText(format("游戏时间：%d/%d/%d %.2d:%.2d", year, month, day, hour, minute));

    // The labels above are already new at this point; just the rows stay as they were.
    if (data.grades.empty()) return;
    m_ranked = data.grades;
    // Stable, so equal scores keep the order in which they came, yet each row gets its own rank:
    // 50, 80, 50 becomes 80 as rank 1 and the two 50s as ranks 2 and 3.
    std::ranges::stable_sort(m_ranked, std::greater(), &struct_game_grade::score);
    for (int rank = 1; auto& grade : m_ranked) grade.rank = rank++;
}

void UIGameGrade::fill_cell(Layout* cell, int index) {
    // The table may hand over a cell that was filled before, so the item is made once per cell and
    // then just given new data.
    if (cell->getChildren().empty()) cell->addChild(make<UIGameGradeItem>());
    static_cast<UIGameGradeItem*>(cell->getChildren().front().get())->setRankData(m_ranked[index]);
}

void UIGameGrade::make_room_for(int rows) {
    // Six rows give (6 - 4) * 60 = 120: the board becomes 594 high, the head moves up 60 and the
    // foot down 60. With four rows or fewer the growth is 0, so the board does not shrink below
    // its resting height.
    const int growth = std::max(rows - rows_in_view, 0) * row_height;
    SetSizeP({width, resting_height + growth});
    m_head->setPosition({0, growth / 2});
    m_foot->setPosition({0, -growth / 2});
}

// The picture has every row, so for its sake the board grows and plain rows stand in for the scrolling list.
std::string UIGameGrade::take_picture() {
    m_table->setVisible(false);
    make_room_for(static_cast<int>(m_ranked.size()));
    for (const auto& grade : m_ranked) {
        // The rows hang on the head, so they rise with it and keep their distance from the column
        // labels. Rank 1 sits at -237 + 280 = 43 and rank 2 at -17, which relies on ranks that
        // start at 1 without gaps.
        auto* row = m_picture_rows.take(m_head);
        row->setRankData(grade);
        row->setPosition({left + 30, bottom + 280 - (grade.rank - 1) * row_height});
    }
    auto path = class_tools::save_screen_shot(GetPopupGui(), width, static_cast<int>(GetSizeP().height));

    // The layout may go back to rest only after the screenshot, which needs the grown board and
    // the plain rows.
    m_picture_rows.release_all();
    make_room_for(rows_in_view);
    m_table->setVisible(true);
    return path;
}

void UIGameGrade::on_btn_ok() {
    if (is_animating()) return;  // the picture would show the board in mid-zoom
    // An empty path means that there is no picture; nothing is shared then, but the board closes
    // all the same.
    if (const auto path = take_picture(); !path.empty()) share(path);
    closePopups(false);
}

void UIGameGrade::on_touch_event() {
    // The handler is set on the whole popup, so a tap that ends on the board itself must be sorted
    // out here.
    if (!GetPopupGui()->hitTest(getTouchEndPos())) closePopups(false);
}

}  // namespace hall
