// The operator's announcements: a list beside one page for each. It belongs to the lobby layer, fetches them once,
// keeps the red dot of its button there, and opens by itself for a notice that is new.
#pragma once

#include <vector>

#include "ui/popups/ui_popups.h"

namespace engine {
class ScrollView;
}

namespace hall {

class json_value;
class UINoticeBtnItem;
struct WebReply;

class UINotice : public UIPopups {
public:
    static UINotice* create() { return make<UINotice>(); }
    bool init() override;

    void set_tips(Widget* red_dot) { m_red_dot = red_dot; }
    // It does not open without the notice module.
    bool show_notice(bool show);

private:
    struct Entry {
        UINoticeBtnItem* row;
        Node* page;
    };

    void request_notice();
    void on_http_notice(const WebReply& reply);
    void list_notices(const json_value& notices);
    void add_notice(const json_value& notice);
    void note_newest(int id);
    void select(int id);
    void check_have_no_read();
    void on_schedule_show();

    ScrollView* m_list = nullptr;
    ImageView *m_detail = nullptr, *m_spinner = nullptr;
    std::vector<Entry> m_entries;  // the newest first
    WeakRef<Widget> m_red_dot;
    bool m_show_pending = false;
};

}  // namespace hall
