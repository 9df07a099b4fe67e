// Web requests. They run off the main thread, and each is answered later, once, on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/callback.h"

namespace engine {

enum class HttpMethod { get, post, put };

struct HttpResponse {
    bool succeeded = false;  // the transfer ended with a 2xx status
    int status = 0;          // 0 when no server answered
    std::string body;
    std::string tag;

    // False when no connection was made or nothing came back: there is no status to tell.
    bool answered() const { return status != 0; }
};

struct HttpRequest {
    HttpMethod method = HttpMethod::get;
    std::string url;  // holds passwords and sessions: never log it
    std::string body;
    std::vector<std::string> headers;
    std::string tag;
    // Its target is retained until the reply. A lambda carries the request's own values to it.
    Callback<const HttpResponse&> on_reply;
    // Whether a redirect may lead to this address, asked on the main thread before each hop. Unset: the client's rule.
    // A redirect that is not followed is the reply.
    std::function<bool(const std::string& url)> may_redirect_to;
    // Runs once on the main thread when no reply has come this many seconds of the clock after sending; the reply may
    // still come afterwards. None when 0.
    double deadline_seconds = 0;
    Callback<> on_deadline;
};

class HttpClient {
public:
    static HttpClient& instance();
    HttpClient();
    ~HttpClient();

    // Trusted beside the system's authorities; empty for the system's only.
    void setExtraCaFile(const std::string& path);
    const std::string& getExtraCaFile() const;
    // For the requests sent from now on.
    void setTimeoutForConnect(int seconds);
    // For a request that has no rule of its own; with neither, a redirect leads anywhere. Either way a request follows
    // at most 10, only to http and https, and from https only to https.
    void setRedirectRule(std::function<bool(const std::string& url)> rule);

    void send(HttpRequest request);
    // Delivers the replies that have arrived, then tells the requests whose deadline has passed. The director calls it
    // every frame.
    void dispatchReplies();
    // Requests not yet answered.
    std::size_t pendingCount() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace engine
