// Lists of like widgets: reusing them from one reload to the next, and placing them in a grid.
#pragma once

#include <algorithm>
#include <vector>

#include "core/hall.h"
#include "engine/widgets/scroll_view.h"

namespace hall::ui {

// Iterating gives the rows in use, in the order they were taken. Spare rows stay with their parent, hidden.
template <class Row>
class RowPool {
public:
    // A visible row: a spare one, or else what `add_row` makes and adds to the list's parent.
    template <std::invocable F>
    Row* take(F add_row) {
        if (m_used == m_rows.size()) m_rows.push_back(add_row());
        Row* row = m_rows[m_used++];
        row->setVisible(true);
        return row;
    }

    Row* take(Node* parent) {
        return take([parent] {
            auto* row = make<Row>();
            parent->addChild(row);
            return row;
        });
    }

    void release(Row* row) {
        const auto used_end = m_rows.begin() + m_used;
        const auto found = std::find(m_rows.begin(), used_end, row);
        if (found == used_end) return;
        row->setVisible(false);
        std::rotate(found, found + 1, used_end);
        --m_used;
    }

    void release_all() {
        for (Row* row : *this) row->setVisible(false);
        m_used = 0;
    }

    std::size_t size() const { return m_used; }
    std::size_t capacity() const { return m_rows.size(); }  // with the spare ones
    bool empty() const { return m_used == 0; }
    Row* operator[](std::size_t index) const { return m_rows[index]; }
    auto begin() const { return m_rows.begin(); }
    auto end() const { return m_rows.begin() + m_used; }

private:
    std::vector<Row*> m_rows;
    std::size_t m_used = 0;
};

// Cells that fill from the left, then from the top.
struct Grid {
    int columns = 1;
    Size cell;
    Point first;  // the first item's position: x from the left edge, y down from the top edge

    float height(std::size_t count) const { return static_cast<float>((count + columns - 1) / columns) * cell.height; }
    Point position(std::size_t index, float top) const {
        const auto column = static_cast<float>(index % columns), row = static_cast<float>(index / columns);
        return {first.x + column * cell.width, top - first.y - row * cell.height};
    }
};

// Makes the view's content as high as the items need, or as `least_cells` would, and places them in it.
template <class Items>
void place_in_grid(ScrollView* view, const Items& items, const Grid& grid, std::size_t least_cells = 0) {
    view->setInnerContainerSize({view->getSize().width, grid.height(std::max(items.size(), least_cells))});
    std::size_t index = 0;
    for (Node* item : items) item->setPosition(grid.position(index++, view->getInnerContainerSize().height));
}

}  // namespace hall::ui
