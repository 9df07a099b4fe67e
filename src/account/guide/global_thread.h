// What must outlive every scene (it is no thread): pushed guide actions wait here until their pictures are cached, and
// a relief share's award is claimed from here.
#pragma once

#include <deque>
#include <string>

#include "core/hall.h"
#include "engine/base/notification_center.h"

namespace hall {

struct struct_download_unit;
struct WebReply;

class class_global_thread : public Ref {
public:
    class_global_thread();

    // Where a guide action's picture is cached. Empty when the address names none, or one outside the cache's folder.
    static std::string guide_picture_path(const std::string& address);

    // The host's answers to a relief share.
    void on_share_callback_gold(int code, const std::string&);
    void on_share_callback_beans(int code, const std::string&);

private:
    struct PushedAction {
        int push_id;
        std::string text;
    };

    void on_relief_shared(int code, int type);
    void request_wechat_award(int type);
    void on_http_wechat_award(const WebReply& reply);

    void on_do_guide_action(const Notification& action);
    void step_deal_next_action();
    void deal_guide_action(const std::string& text);
    void download_picture(const struct_download_unit& unit);
    void on_guide_download_return(int code, const struct_download_unit& unit);
    void push_guide_action();

    std::deque<PushedAction> m_actions;  // the first is being prepared
    int m_finished_actions = 0;
    int m_pending_pictures = 0, m_failed_downloads = 0;
};

// It hears guide actions from its first use on.
class_global_thread* get_share_global_thread();

}  // namespace hall
