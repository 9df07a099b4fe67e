// The operator's notice pictures, from the notice package. They turn by themselves, and each carries a command.
#pragma once

#include "core/hall.h"
#include "engine/widgets/page_view.h"

namespace hall {

class UILoadAnimation;
struct struct_notice;

class UINoticePager : public Layout {
public:
    static constexpr Size size{254, 386};

    static UINoticePager* create() { return make<UINoticePager>(); }
    bool init() override;
    void onExit() override;

    // Gives up a first download, so that it does not hold up a game's; the player can start it again.
    void stop_waiting();

private:
    void on_show_notice();
    void start_download();
    void stop_download();
    void on_update_result(int code);
    void analysis_json();
    void add_page(const struct_notice& notice);
    void on_btn_notice_again();
    void on_schedule_switch();

    PageView* m_pager = nullptr;
    Widget* m_backdrop = nullptr;  // shown until there are notices
    UILoadAnimation* m_loading = nullptr;
    int m_step = 1, m_download_id = 0;
    // Some listed picture was no picture, and the package is to be fetched again.
    bool m_spoilt = false;
};

}  // namespace hall
