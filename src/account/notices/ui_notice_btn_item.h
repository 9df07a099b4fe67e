// A notice's row in the list: its title, and the read mark, which it also keeps in the database.
#pragma once

#include "account/notices/notice_data.h"
#include "core/hall.h"
#include "engine/widgets/button.h"

namespace hall {

class UILabelEx;

class UINoticeBtnItem : public Button {
public:
    static UINoticeBtnItem* create() { return make<UINoticeBtnItem>(); }
    bool init() override;

    // The notice counts as unread.
    void setNoticeData(struct_notice_data notice);
    const struct_notice_data& getNoticeData() const { return m_notice; }
    // The selected row is the one that cannot be touched.
    void set_touch(bool selectable);
    void setNoticeRead();
    bool is_read() const { return m_read; }

private:
    void set_read(bool read);

    struct_notice_data m_notice;
    UILabelEx *m_title = nullptr, *m_selected_title = nullptr;
    ImageView* m_marker = nullptr;
    bool m_read = false;
};

}  // namespace hall
