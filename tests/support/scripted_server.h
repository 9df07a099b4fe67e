// A web server on loopback that says exactly what the test tells it to, for what no real server does on request.
#pragma once

#include <functional>
#include <string>
#include <thread>

namespace test {

class ScriptedServer {
public:
    // Given a request as it came, head and body, answers the bytes to send back. It runs on the connection's thread.
    // The connection then stays open until the client leaves, so a reply that is cut short stalls it.
    using Script = std::function<std::string(const std::string& request)>;

    explicit ScriptedServer(Script script);
    ~ScriptedServer();

    std::string url(const std::string& target) const { return "http://127.0.0.1:" + std::to_string(m_port) + target; }

    static std::string reply(int status, const std::string& body, const std::string& header_lines = {});
    static std::string target_of(const std::string& request);

private:
    void accept_clients();
    void serve(int socket);

    Script m_script;
    int m_listener, m_port = 0;
    std::thread m_acceptor;
};

// Repeats `step` until `condition` holds. False when that takes unreasonably long.
bool repeat_until(const std::function<void()>& step, const std::function<bool()>& condition);

}  // namespace test
