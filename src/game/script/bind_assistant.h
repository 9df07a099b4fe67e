// Carries the later answers of dialogs, shares, addresses, the player card and the web to the script that asked.
#pragma once

#include "core/hall.h"
#include "engine/script/script_function.h"

namespace engine {
struct HttpResponse;
}

namespace hall {

// What a script's web handler gets in place of an HTTP status when there is none: no server answered, or what it sent
// was broken off; or the hall did not send the request.
constexpr int script_web_no_answer = -1, script_web_refused = -2;

// A handler is called once. It is taken out before its call, so it may set the next one of its own kind. The handlers
// of an ended script state do nothing.
class class_bind_assistant : public Ref {
public:
    ScriptFunction ok_handler, cancel_handler;
    std::string message_text;
    int message_tag = 0;
    ScriptFunction user_info_handler, share_handler, run_url_handler;

    void on_btn_messagebox_ok() { answer_message(ok_handler); }
    void on_btn_messagebox_cancel() { answer_message(cancel_handler); }
    void on_btn_share_wechat(int result);
    void on_run_url_callback(int code);
    void on_btn_game_user_info(int first, int second);
    // Each request carries its own handler.
    static void on_http_reply(const ScriptFunction& handler, const HttpResponse& response);
    static void on_http_refused(const ScriptFunction& handler, const std::string& tag);

private:
    void answer_message(ScriptFunction& handler) const;
};

class_bind_assistant* get_share_bind_assistant();

}  // namespace hall
