#include "game/script/bind_assistant.h"

#include "engine/base/shared.h"
#include "engine/io/http_client.h"

namespace hall {

namespace {

void call_once(ScriptFunction& handler, ScriptArguments arguments) { std::exchange(handler, {}).call(arguments); }

}  // namespace

class_bind_assistant* get_share_bind_assistant() { return &shared<class_bind_assistant>(); }

void class_bind_assistant::answer_message(ScriptFunction& handler) const {
    call_once(handler, {message_tag, message_text});
}

void class_bind_assistant::on_btn_share_wechat(int result) { call_once(share_handler, {result, 0}); }

void class_bind_assistant::on_run_url_callback(int code) { call_once(run_url_handler, {code}); }

void class_bind_assistant::on_btn_game_user_info(int first, int second) {
    call_once(user_info_handler, {first, second});
}

void class_bind_assistant::on_http_reply(const ScriptFunction& handler, const HttpResponse& response) {
    // A success whose body was broken off tells the script no more than silence would.
    const bool answered = response.answered() && response.status / 100 != 2;
    if (response.succeeded) {
        handler.call({response.tag, 0, response.body.c_str()});
    } else {
        handler.call({response.tag, answered ? response.status : script_web_no_answer, ""});
    }
}

void class_bind_assistant::on_http_refused(const ScriptFunction& handler, const std::string& tag) {
    handler.call({tag, script_web_refused, ""});
}

}  // namespace hall
