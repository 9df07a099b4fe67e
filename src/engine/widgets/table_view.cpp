/*
 * Keeps cells for the rows in view and reuses those that leave it. Every move of the content
 * reaches onScrolled, which finds the rows in view, hides the other cells in m_spare and lets
 * showRow place the rest. Only a row that newly gets a cell goes to the filler.
 */
#include "engine/widgets/table_view.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// More than any screen can show, whatever size a script gives the view.
constexpr int most_rows_in_view = 1000;

}  // namespace

TableView* TableView::create(Size view, float cell_height) {
    auto* table = make<TableView>();
    table->m_cell_height = std::max(1.f, cell_height);
    table->setSize(view);
    table->setBounceEnabled(true);
    return table;
}

void TableView::reloadData(int count) {
    // An empty range, so every cell becomes spare and is filled again.
    recycleRowsOutside(0, -1);
    m_count = std::max(0, count);
    setInnerContainerSize({0, static_cast<float>(m_count) * m_cell_height});
}

Layout* TableView::cellAtIndex(int index) const {
    if (index < 0) return nullptr;
    // indexOfRow is its own inverse: of 10 cells from the bottom, index 2 is row 7 and row 7 is
    // index 2.
    const auto found = m_rows.find(indexOfRow(index));
    return found == m_rows.end() ? nullptr : found->second.get();
}

void TableView::onScrolled() {
    const float above_view = getInnerContainer()->getBoundingBox().top() - getSize().height;
    // Clamps before the cast, as a value beyond int's range has no defined result.
    const auto within_list = [this](double row) { return static_cast<int>(std::fmin(std::fmax(row, 0), m_count)); };
    // With cells of 40, a view of 100 and 50 above it, rows 1 to 3 show.
    const int first = within_list(std::floor(above_view / m_cell_height));
    const int end = within_list(std::ceil((above_view + getSize().height) / m_cell_height));
    const int last = first + std::min(end - first, most_rows_in_view) - 1;
    recycleRowsOutside(first, last);
    for (int row = first; row <= last && row < m_count; ++row) showRow(row);
}

void TableView::recycleRowsOutside(int first, int last) {
    std::erase_if(m_rows, [&](const auto& entry) {
        if (entry.first >= first && entry.first <= last) return false;
        entry.second->setVisible(false);
        m_spare.push_back(entry.second);
        return true;
    });
}

void TableView::showRow(int row) {
    const bool shown = m_rows.contains(row);
    if (!shown) {
        if (m_spare.empty()) addChild(m_spare.emplace_back(Layout::create()));
        m_rows[row] = m_spare.back();
        m_spare.pop_back();
    }
    // A reference of its own keeps the cell alive if the filler changes m_rows.
    const RefPtr<Layout> cell = m_rows[row];
    cell->setSize({getSize().width, m_cell_height});
    cell->setPosition({0, getInnerContainerSize().height - static_cast<float>(row + 1) * m_cell_height});
    cell->setVisible(true);
    if (!shown) m_filler(cell, indexOfRow(row));
}

void TableView::onTapped() {
    for (const auto& [row, cell] : m_rows) {
        if (cell->hitTest(getTouchEndPos())) return m_listener(cell, indexOfRow(row));
    }
}

}  // namespace engine
