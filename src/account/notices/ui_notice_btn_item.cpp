/*
 * A list button that keeps its icon, its read flag and the database in step by changing them
 * together in set_read. The mark is stored under the notice's id, so setNoticeData must come
 * before setNoticeRead.
 */
#include "account/notices/ui_notice_btn_item.h"

#include "core/store/global_data.h"
#include "ui/panel.h"

namespace hall {

namespace {

std::string picture(const std::string& name) { return "common_new/ui_notice/notice_" + name + ".png"; }

}  // namespace

bool UINoticeBtnItem::init() {
    if (!Button::init()) return false;
    // The selected row is a disabled button, so the third picture serves as its selected look.
    loadTextures(picture("btn1"), picture("btn1"), picture("btn2"));
    setAnchorPoint(anchor::bottom_left);
    m_title = ui::add_label(this, "", 20, {162, 86, 69}, getSize().centre() + Point{0, 2});
    // A child of the dark title and 2 higher, so that the dark one shows beneath it like a shadow.
    m_selected_title = ui::add_label(m_title, "", 20, {255, 255, 255}, {0, 2});
    m_selected_title->setVisible(false);
    m_marker = ui::add_image(this, picture("unread"), {-2, getSize().height}, {0, 1});
    return true;
}

void UINoticeBtnItem::setNoticeData(struct_notice_data notice) {
    m_notice = std::move(notice);
    for (auto* label : {m_title, m_selected_title}) label->setTextEx(m_notice.title, 190, text_fit::cut_end);
    // Needs the id that was just moved in, and overwrites any stored mark with unread; a caller
    // who wants the old mark must read it beforehand.
    set_read(false);
}

void UINoticeBtnItem::set_touch(bool selectable) {
    m_selected_title->setVisible(!selectable);
    ui::set_enabled(this, selectable);
}

void UINoticeBtnItem::setNoticeRead() { set_read(true); }

void UINoticeBtnItem::set_read(bool read) {
    m_read = read;
    m_marker->loadTexture(picture(read ? "read" : "unread"));
    get_share_global_data()->set_notice_read(m_notice.id, read ? 1 : 0);
}

}  // namespace hall
