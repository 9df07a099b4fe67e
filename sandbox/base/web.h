// The web services: each is a function from a request to a reply, at an address that the URL table announces.
#pragma once

#include <functional>
#include <vector>

#include "sandbox/base/json.h"
#include "sandbox/base/messages.h"
#include "sandbox/ledger/ledger.h"

namespace sandbox {

class Sandbox;

struct WebRequest : Request {
    Sandbox& sandbox;
    Ledger& ledger;
    std::string below;  // what follows the service's own path, such as "/games/101/list.xml"

    // The player that "userid" names, who must have sent the "session", or else the "password" (plain or as its MD5).
    // Throws a Refusal otherwise.
    User user() const;
};

// {"rescode": 1, "resmsg", "resdata"}. To refuse, throw a Refusal.
WebReply ok(const Json::Value& data = {}, const std::string& message = "成功");
WebReply refused(const Refusal& refusal);
WebReply json_reply(const Json::Value& body);
WebReply file_reply(std::string bytes);
WebReply not_found();

class Web {
public:
    // It runs in a transaction, whatever the request's method.
    using Handler = std::function<WebReply(const WebRequest&)>;

    // `address` is the template after the host, as in "/bank/move?gold={OPGOLD}". The service answers its path, up to
    // the first placeholder, and everything below. Id 0 keeps it out of the URL table.
    void add(int url_id, const std::string& address, Handler handler);
    // The same with "userid={USERID}&session={SESSION}" added to the query, for WebRequest::user().
    void add_for_user(int url_id, const std::string& address, Handler handler);

    Json::Value url_table(const std::string& base_url) const;

    struct Route {
        int url_id;
        std::string address;
        std::string path;
        Handler handler;
    };
    const Route* find(const std::string& path) const;

private:
    std::vector<Route> m_routes;
};

}  // namespace sandbox
