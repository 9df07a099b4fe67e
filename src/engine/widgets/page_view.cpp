/*
 * Lays the pages in a row and brings every drag or wheel turn to rest on one whole page. m_current
 * is the chosen page, from which the content's offset follows, also after a resize. When the
 * finger lifts, settle picks a page and leaves the move and the listener to scrollToPage.
 */
#include "engine/widgets/page_view.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float turning_seconds = 0.25f;
// A page turns when it is dragged this share of its width, or flicked at this speed.
constexpr float turning_share = 0.3f, turning_speed = 400;

}  // namespace

PageView::PageView() {
    setDirection(ScrollDirection::horizontal);
    setBounceEnabled(true);
}

void PageView::addPage(Layout* page) {
    if (!page) return;
    m_pages.emplace_back(page);
    addChild(page);
    onSizeChanged();
}

void PageView::removeAllPages() {
    for (const auto& page : std::exchange(m_pages, {})) page->removeFromParent();
    m_current = 0;
    onSizeChanged();
}

Layout* PageView::getPage(int index) const {
    return index >= 0 && index < getPageCount() ? m_pages[index].get() : nullptr;
}

void PageView::onSizeChanged() {
    const Size size = getSize();
    for (int i = 0; i < getPageCount(); ++i) {
        m_pages[i]->setPosition(offsetOf(i) * -1);
        m_pages[i]->setSize(size);
    }
    setInnerContainerSize({size.width * static_cast<float>(getPageCount()), size.height});
    // Comes after the container has its new width, because the offset is clamped to it.
    setContentOffset(offsetOf(m_current));
}

void PageView::scrollToPage(int index) {
    if (!getPage(index) || isDragging()) return;
    m_current = index;
    scrollTo(offsetOf(index), turning_seconds);
    // Told as the move starts, also when the page stays the same.
    m_listener(this);
}

void PageView::jumpToPage(int index) {
    if (!getPage(index)) return;
    m_current = index;
    setContentOffset(offsetOf(index));
}

void PageView::settle(Point velocity) {
    if (m_pages.empty() || getSize().empty()) return setContentOffset({});
    const float dragged = (offsetOf(m_current).x - getContentOffset().x) / getSize().width;
    // Counts pages from 0.7 of a width on: 0.25 gives 0, 0.35 gives 1 and 1.4 gives 2, with the
    // sign of the drag.
    float turned = std::copysign(std::floor(std::abs(dragged) + 1 - turning_share), dragged);
    if (turned == 0 && std::abs(velocity.x) > turning_speed) turned = velocity.x < 0 ? 1 : -1;
    scrollToPage(std::clamp(m_current + static_cast<int>(turned), 0, getPageCount() - 1));
}

void PageView::onWheel(Point distance) {
    if (getInnerContainer()->runningActionCount() == 0) scrollToPage(m_current + (distance.x < 0 ? 1 : -1));
}

}  // namespace engine
