// Script functions of texts, the device and the web.
#include <utility>

#include "core/store/global_data.h"
#include "core/tools/json.h"
#include "core/tools/tools.h"
#include "engine/base/log.h"
#include "engine/base/notification_center.h"
#include "engine/base/text.h"
#include "engine/io/curl_handle.h"
#include "engine/io/http_client.h"
#include "engine/script/script_files.h"
#include "game/script/bind_assistant.h"
#include "game/script/script_commands.h"
#include "game/script/script_functions.h"

namespace hall {

namespace {

using std::optional;
using url_fill = class_global_data::url_fill;
using std::string;
using std::string_view;

constexpr std::size_t longest_logged_verb = 24;
// Added to a game's kind to tell its log lines from the hall's.
constexpr unsigned game_log_base = 10000;

string get_current_time() {
    int year = 0, month = 0, day = 0, week = 0, hour = 0, minute = 0, second = 0;
    class_tools::get_current_time(year, month, day, week, hour, minute, second);
    return json_value::object({{"year", year},
                               {"month", month},
                               {"day", day},
                               {"week", week},
                               {"hour", hour},
                               {"minute", minute},
                               {"second", second},
                               {"millisecond", class_tools::get_current_time()}})
        .styled();
}

string file_md5(string path) {
    path = class_tools::with_forward_slashes(path);
    return ScriptFiles::instance().mayRead(path) ? class_tools::file_md5(path) : "null";
}

int run_url(const string& url, const optional<ScriptFunction>& handler) {
    auto* bridge = get_share_bind_assistant();
    bridge->run_url_handler = handler.value_or(ScriptFunction());
    return ask_to_leave_for(url, [bridge, url] {
        class_tools::run_url(url, {bridge, [bridge](int code, const string&) { bridge->on_run_url_callback(code); }});
    });
}

class_tools::host_callback share_callback() {
    auto* bridge = get_share_bind_assistant();
    return {bridge, [bridge](int result, const string&) { bridge->on_btn_share_wechat(result); }};
}

int share_wechat(const string& title, const string& description, const string& /*unused*/, const string& link,
                 int scene, const optional<ScriptFunction>& handler) {
    get_share_bind_assistant()->share_handler = handler.value_or(ScriptFunction());
    const auto icon = "icon/" + get_share_global_data()->get_keyword() + ".png";
    return class_tools::share_wechat(title, description, icon, link, scene, share_callback());
}

int share_private_wechat(const string& description, const string& room_code, const optional<ScriptFunction>& handler) {
    if (handler) get_share_bind_assistant()->share_handler = *handler;
    return class_tools::share_wechat_private(description, room_code, share_callback());
}

bool holds(const HttpRequest& request, std::string_view key) {
    return request.url.find(key) != string::npos || request.body.find(key) != string::npos;
}

// A game reaches the operator's hosts only, and the player's session only at the services that operator.json names for
// games: never the hall's own account, money and goods services. The password, its digest and the device id go into
// no game's request. Each hop of a redirect is looked at as the first address is. Answers why the request may not go,
// or nothing once it is ready to.
optional<string> refusal_of(HttpRequest& request) {
    auto* store = get_share_global_data();
    for (const auto* key : {"{PASSWORD}", "{PASSWORDMD5}", "{MAC}"}) {
        if (holds(request, key)) return "it asks for the player's password or device id";
    }
    const bool with_session = holds(request, "{SESSION}");
    const auto& session = store->user_data.session;
    request.url = class_tools::string_replace_key(std::move(request.url), "{SESSION}", session);
    request.body = class_tools::string_replace_key(std::move(request.body), "{SESSION}", session);
    if (!store->is_operator_address(request.url)) return "not one of the operator's hosts";
    if (with_session && !class_global_data::is_game_service(request.url)) {
        return "the session goes only to the services named for games";
    }
    if (with_session) {
        request.may_redirect_to = &class_global_data::is_game_service;
    } else {
        request.may_redirect_to = [](const string& url) { return get_share_global_data()->is_operator_address(url); };
    }
    return {};
}

// A refused request is answered as late as any other.
void send(HttpRequest request, const ScriptFunction& handler) {
    const auto origin = web_origin(request.url);  // of the script's own text, which holds no secret
    if (const auto refusal = refusal_of(request)) {
        const auto where =
            origin ? format("%s:%d", origin->host.c_str(), origin->port) : "something that is no address";
        log_info("script: a request to %s was refused: %s", where.c_str(), refusal->c_str());
        request = {.tag = request.tag, .on_reply = [handler](const HttpResponse& reply) {
                       class_bind_assistant::on_http_refused(handler, reply.tag);
                   }};
    } else {
        request.on_reply = [handler](const HttpResponse& reply) {
            class_bind_assistant::on_http_reply(handler, reply);
        };
    }
    HttpClient::instance().send(std::move(request));
}

void http_request_get(string tag, string url, const ScriptFunction& handler) {
    send({.url = std::move(url), .tag = std::move(tag)}, handler);
}

void http_request_post_repair(string tag, string url, string body, const ScriptFunction& handler) {
    send({.method = HttpMethod::post, .url = std::move(url), .body = std::move(body), .tag = std::move(tag)}, handler);
}

// The lobby fills an address in a command with the session's values, which a script's command must not lead anywhere.
void on_do_task(const string& command) {
    auto* store = get_share_global_data();
    const auto filled = store->make_url(command, url_fill::all_but_secrets);
    if (store->make_url(command) != filled) {
        log_info("script: on_do_task refused a command that would carry the player's secrets");
        return;
    }
    const auto post = [command] { NotificationCenter::instance().post(notification::do_task, command); };
    const auto verdict = rule_of_script_command(filled);
    if (verdict.rule == script_command_rule::posted) return post();
    if (verdict.rule == script_command_rule::asked) {
        ask_to_leave_for(verdict.address, post);
        return;
    }
    log_info("script: on_do_task refused a command \"%s\", which no game may give",
             command.substr(0, std::min<std::size_t>(command.find(':'), longest_logged_verb)).c_str());
}

// A stable id of the device that tells a script nothing of the one that lets a guest into the account.
string get_udid() {
    const auto id = class_tools::get_udid();
    return id.empty() ? id : class_tools::md5("script:" + id);
}

void write_online_logs(const string& message) {
    int group = 0, kind = 0;
    get_share_global_data()->get_last_game(group, kind);
    class_tools::write_online_logs(static_cast<int>(game_log_base + kind), message);
}

const NativeFunction functions[] = {
    {"get_string_count", [](const string& text) { return class_tools::get_string_count(text); }},
    {"string_md5", [](const string& text) { return class_tools::md5(text); }},
    {"file_md5", file_md5},
    {"gbk_to_utf8", [](const string& text) { return class_tools::gbk2utf(text); }},
    {"utf8_to_gbk", [](const string& text) { return class_tools::utf2gbk(text); }},
    {"string_replace_key",
     [](string text, const string& key, const string& value) {
         return class_tools::string_replace_key(std::move(text), key, value);
     }},
    {"string_replace_key_with_integer",
     [](string text, const string& key, int value) {
         return class_tools::string_replace_key_with_integer(std::move(text), key, value);
     }},
    {"get_current_time", get_current_time},

    {"get_udid", get_udid},
    {"get_cache_path", class_tools::get_cache_path},
    {"get_document_path", class_tools::get_document_path},
    {"get_device_name", class_tools::get_device_name},
    {"get_phone_number", class_tools::get_phone_number},
    {"get_wifi_status", []() -> int { return class_tools::get_wifi_status(); }},
    {"get_curr_battery", class_tools::get_curr_battery},
    {"get_install_status", [](const string& package) -> int { return class_tools::get_install_status(package); }},
    {"copy_to_pasteboard", [](const string& text) { class_tools::copy_to_pasteboard(text); }},
    {"read_from_pasteboard", class_tools::read_from_pasteboard},
    {"open_url", [](const string& url) -> int { return ask_to_leave_for(url, [url] { class_tools::open_url(url); }); }},
    {"run_url", run_url},
    {"share_wechat", share_wechat},
    {"share_private_wechat", share_private_wechat},

    {"make_url",
     [](string pattern) { return get_share_global_data()->make_url(std::move(pattern), url_fill::all_but_secrets); }},
    {"execute_sql", [](const string& statement) { get_share_global_data()->execute_script_sql(statement); }},
    {"http_request_get", http_request_get},
    {"http_request_post_repair", http_request_post_repair},
    {"on_do_task", on_do_task},
    {"write_online_logs", write_online_logs},
};

}  // namespace

script_functions tool_functions() { return functions; }

}  // namespace hall
