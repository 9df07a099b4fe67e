/*
 * Keeps the table of web services, finds the one for a path and builds the JSON and file replies.
 * add() derives a route's path from its address template and keeps the table sorted, and find()
 * relies on that order.
 */
#include "sandbox/base/web.h"

#include <algorithm>
#include <cstdio>

#include "sandbox/base/tools.h"

namespace sandbox {

User WebRequest::user() const {
    constexpr int not_logged_on = 401;
    if (const auto found = ledger.find_by_session(integer("userid"), text("session"))) return *found;

    // A password counts only when the query has no "session" at all: an expired session is refused
    // even if the right password comes with it.
    const auto found = query.contains("session") ? std::nullopt : ledger.find_user(integer("userid"));
    if (found && (text("password") == found->password || text("password") == md5(found->password))) return *found;
    throw Refusal{"登录已失效，请重新登录", not_logged_on};
}

WebReply ok(const Json::Value& data, const std::string& message) {
    return json_reply(object({{"rescode", 1}, {"resmsg", message}, {"resdata", data}}));
}

WebReply refused(const Refusal& refusal) {
    return json_reply(object({{"rescode", refusal.code}, {"resmsg", refusal.message}, {"resdata", {}}}));
}

WebReply json_reply(const Json::Value& body) { return {.body = to_text(body)}; }
WebReply file_reply(std::string bytes) { return {.body = std::move(bytes), .type = "application/octet-stream"}; }
WebReply not_found() { return {404, "Not found", "text/plain"}; }

void Web::add(int url_id, const std::string& address, Handler handler) {
    auto path = address.substr(0, address.find('?'));
    // The path ends at the last slash before the placeholder: "/games/{ID}/list.xml" is served as
    // "/games".
    if (const auto placeholder = path.find('{'); placeholder != std::string::npos) {
        path.erase(path.rfind('/', placeholder));
    }
    for (const auto& route : m_routes) {
        // The earlier route stays and the new one is dropped. Several routes may have id 0, but no
        // two the same path.
        if (route.path == path || (url_id != 0 && route.url_id == url_id)) {
            std::fprintf(stderr, "sandbox: %s has the path or the id of %s\n", address.c_str(), route.address.c_str());
            return;
        }
    }
    m_routes.push_back({url_id, address, path, std::move(handler)});
    // The longest path wins.
    std::ranges::sort(m_routes, std::greater(), &Route::path);
}

void Web::add_for_user(int url_id, const std::string& address, Handler handler) {
    // These come first: a value that is sent unencoded cannot then cut them off.
    const auto mark = address.find('?');
    const auto own_query = mark == std::string::npos ? "" : "&" + address.substr(mark + 1);
    add(url_id, address.substr(0, mark) + "?userid={USERID}&session={SESSION}" + own_query, std::move(handler));
}

Json::Value Web::url_table(const std::string& base_url) const {
    Json::Value table(Json::arrayValue);
    for (const auto& route : m_routes) {
        if (route.url_id == 0) continue;
        table.append(object({{"id", route.url_id}, {"name", route.path}, {"address", base_url + route.address}}));
    }
    return table;
}

// In descending order "/bank/move" comes before "/bank", so the first match is the longest. The
// added slash keeps "/bank" from taking "/banker". The pointer is good only until the next add(),
// which may move the routes.
const Web::Route* Web::find(const std::string& path) const {
    for (const auto& route : m_routes) {
        if (path == route.path || path.starts_with(route.path + "/")) return &route;
    }
    return nullptr;
}

}  // namespace sandbox
