// What passes between the clients and the sandbox.
#pragma once

#include <map>
#include <string>

#include "core/net/packet_codec.h"

namespace sandbox {

using Packet = hall::packet;

// A web request, or else a packet.
struct Request {
    std::string method;
    std::string path;
    std::map<std::string, std::string> query;  // as sent, not decoded
    int url_id = 0;                            // of the service in the URL table, if any
    std::string body;
    Packet packet;

    // A value of the query, percent-decoded; empty or 0 when it is missing.
    std::string text(const std::string& name) const;
    std::int64_t number(const std::string& name) const;
    int integer(const std::string& name) const { return static_cast<int>(number(name)); }
};

struct WebReply {
    int status = 200;
    std::string body;
    std::string type = "application/json; charset=utf-8";
};

// Thrown by a handler to answer "no". Whatever it has written to the ledger is undone.
struct Refusal {
    std::string message;
    int code = 2;
};

// The pairs of "a=1&b=2", also for the body of a form.
std::map<std::string, std::string> split_query(const std::string& query);

}  // namespace sandbox
