// A vertical list of any length in which only the cells in view exist.
#pragma once

#include <map>

#include "engine/widgets/scroll_view.h"

namespace engine {

class TableView : public ScrollView {
public:
    using CellCallback = Callback<Layout* /*cell*/, int /*index*/>;

    static TableView* create(Size view, float cell_height);

    // Makes a cell show an index. Cells are reused: a new one has no children, a used one has what it was given.
    void setCellFiller(CellCallback filler) { m_filler = std::move(filler); }
    // A tap that no widget in the cell took; getTouchEndPos() says where.
    void setCellListener(CellCallback listener) { m_listener = std::move(listener); }
    // Cell 0 is at the bottom unless this is set. Cells too few to fill the view hang from its top either way.
    void setTopDown(bool top_down) { m_top_down = top_down; }

    // Fills the cells in view afresh, keeping the distance from the top.
    void reloadData(int count);
    Layout* cellAtIndex(int index) const;  // null when out of view

protected:
    void onScrolled() override;
    void onTapped() override;

private:
    int indexOfRow(int row_from_top) const { return m_top_down ? row_from_top : m_count - 1 - row_from_top; }
    void recycleRowsOutside(int first, int last);
    void showRow(int row);

    CellCallback m_filler, m_listener;
    std::map<int, RefPtr<Layout>> m_rows;  // by row from the top
    std::vector<RefPtr<Layout>> m_spare;
    float m_cell_height = 1;
    int m_count = 0;
    bool m_top_down = false;
};

}  // namespace engine
