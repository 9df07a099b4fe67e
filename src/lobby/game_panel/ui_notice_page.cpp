#include "lobby/game_panel/ui_notice_page.h"

#include "lobby/game_panel/ui_notice_pager.h"
#include "ui/kit/layout.h"

namespace hall {

bool UINoticePage::init() {
    if (!Layout::init()) return false;
    m_item = ui::add(this, make<UINoticeItem>(), UINoticePager::size.centre());
    return true;
}

void UINoticePage::setBtnTouch(const Callback<const std::string&>& handler) {
    ui::on_tap(m_item, this, [this, handler] { handler(m_item->getNoticeData()); });
}

}  // namespace hall
