// What the operator tells the players: the notices, and the guide actions with their pictures.

#include <filesystem>

#include "core/tools/safe_path.h"
#include "sandbox/base/tools.h"
#include "sandbox/sandbox.h"
#include "sandbox/servers/push_server.h"

namespace sandbox {
namespace {

// Notices and guide pictures are answered over the web, while guide actions go out through the
// push server. When a client registers there, its logon count is looked up among the configured
// actions, and a match starts a timer that sends the action. The guided table remembers which user
// has had which logon's action.
WebReply list_notices(const WebRequest& request) {
    const auto& config = request.sandbox.config().common;
    Json::Value published(Json::arrayValue);
    for (const auto& notice : config["notices"]) {
        // With newest_notice at 3, notices 1 to 3 are listed and 4 is held back.
        if (notice["id"].asInt() <= config["newest_notice"].asInt()) published.append(notice);
    }
    return ok(published);
}

WebReply guide_picture(const WebRequest& request) {
    const auto path = request.sandbox.options().build_folder + "packages/guide" + request.below;
    if (!hall::is_safe_path("." + request.below) || !std::filesystem::is_regular_file(path)) return not_found();
    return file_reply(read_file(path));
}

// A player gets each action once, a moment after the logon that it names.
void push_due_action(Sandbox& sandbox, int user_id, Timer& timer) {
    auto& ledger = sandbox.ledger();
    const auto logon = static_cast<int>(ledger.user(user_id).logon_count);
    // The insert below both tests and records: it changes no row when this user and logon are
    // already there, so registering again starts no second timer.
    const auto& due = find_in(sandbox.config().common["guide_actions"], "logon", logon);
    if (due.isNull() || ledger.execute("insert or ignore into guided values(?, ?)", {user_id, logon}) == 0) return;
    // The action is captured as text of its own, because the callback runs after this function has
    // returned.
    timer = sandbox.push().after(due["milliseconds"].asInt(), [&sandbox, user_id, action = to_text(due["action"])] {
        sandbox.push().send_action(user_id, action);
    });
}

void install(Sandbox& sandbox) {
    sandbox.ledger().execute(
        "create table if not exists guided(user integer, logon integer, primary key(user, logon))");
    sandbox.web().add(url_id::notice_list, "/notice/list", list_notices);
    sandbox.web().add(0, "/static/guide_img", guide_picture);
    // Shared with the callback, which keeps the map alive after install returns. Each user has one
    // slot, so a new timer takes the place of that user's last one.
    const auto timers = std::make_shared<std::map<int, Timer>>();
    sandbox.push().on_registered([&sandbox, timers](Connection& client, const std::string&) {
        push_due_action(sandbox, client.user_id, (*timers)[client.user_id]);
    });
}

const Feature feature(install);

}  // namespace
}  // namespace sandbox
