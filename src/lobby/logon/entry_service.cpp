#include "lobby/logon/entry_service.h"

#include "core/store/global_data.h"
#include "core/store/operator_settings.h"
#include "core/tools/json.h"
#include "core/tools/reply_envelope.h"
#include "engine/io/http_client.h"

namespace hall {
namespace {

constexpr auto entry_path =
    "/mobile/"
    "entry.php?kindid={KINDID}&areaid={AREAID}&channel={CHANNELID}&version={VERSION}&keyword={KEYWORD}&mac={MAC}";
constexpr int entry_connect_seconds = 5, usual_connect_seconds = 10;
// Each is a statement on the database, run while the logon waits.
constexpr std::size_t most_statements = 1000;

void on_http_sql(const HttpResponse& response) {
    HttpClient::instance().setTimeoutForConnect(usual_connect_seconds);
    if (!response.succeeded) return;
    read_strictly(json_value::parse(response.body), [](const json_value& reply) {
        // The message is never shown, but one of the wrong type spoils the reply.
        const auto envelope = open_envelope(reply);
        if (!envelope.ok()) return;
        for (const auto& statement : envelope.data.first(most_statements, "本地配置语句")) {
            get_share_global_data()->execute_sql(statement.str());
        }
    });
}

}  // namespace

// The statements are trusted because the server's certificate is: this must never be plain HTTP.
void request_sql() {
    const auto address =
        get_share_global_data()->make_url("https://" + get_operator_settings().entry_host + entry_path);
    HttpClient::instance().setTimeoutForConnect(entry_connect_seconds);
    HttpClient::instance().send({.url = address, .on_reply = &on_http_sql});
}

}  // namespace hall
