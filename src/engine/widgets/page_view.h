// Pages side by side, each the size of the view, that come to rest one at a time.
#pragma once

#include "engine/widgets/scroll_view.h"

namespace engine {

class PageView : public ScrollView {
public:
    static PageView* create() { return make<PageView>(); }
    PageView();

    void addPage(Layout* page);
    void removeAllPages();
    int getPageCount() const { return static_cast<int>(m_pages.size()); }
    Layout* getPage(int index) const;

    // An index out of range changes nothing, and a page under the finger does not scroll away.
    void scrollToPage(int index);
    void jumpToPage(int index);
    int getCurPageIndex() const { return m_current; }
    // Told when a drag or scrollToPage has chosen its page.
    void setTurnListener(Callback<PageView*> listener) { m_listener = std::move(listener); }

    void onWheel(Point distance) override;

protected:
    void onSizeChanged() override;
    void settle(Point velocity) override;

private:
    Point offsetOf(int index) const { return {-index * getSize().width, 0}; }

    std::vector<RefPtr<Layout>> m_pages;
    Callback<PageView*> m_listener;
    int m_current = 0;
};

}  // namespace engine
