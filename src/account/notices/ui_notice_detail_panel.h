// A notice's page: title, time, the text to scroll through, and a button that hands its command to the lobby.
#pragma once

#include "account/notices/notice_data.h"
#include "core/hall.h"
#include "engine/widgets/layout.h"

namespace hall {

class UINoticeDetailPanel : public Layout {
public:
    static UINoticeDetailPanel* create(const struct_notice_data& notice) { return make<UINoticeDetailPanel>(notice); }
    using Layout::init;
    bool init(const struct_notice_data& notice);

private:
    void add_content(const struct_notice_data& notice);
    void add_button(const struct_notice_data& notice);
};

}  // namespace hall
