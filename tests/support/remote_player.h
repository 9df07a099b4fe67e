// Another client of the sandbox, worked by the test over real sockets: a second player, or a probe of one server.
#pragma once

#include <optional>

#include "engine/io/http_client.h"
#include "sandbox/sandbox.h"

namespace test {

// One command-packet connection. Its calls block, for a few seconds at the most.
class RemoteConnection {
public:
    RemoteConnection(const sandbox::Sandbox& sandbox, sandbox::Service service)
        : RemoteConnection(sandbox, sandbox.port(service)) {}
    RemoteConnection(const sandbox::Sandbox& sandbox, int port);
    ~RemoteConnection();
    RemoteConnection(const RemoteConnection&) = delete;
    RemoteConnection& operator=(const RemoteConnection&) = delete;

    bool connected() const { return m_connected; }
    void send(int main, int sub, std::string_view payload = {});
    // Nothing when the connection has ended or stays silent.
    std::optional<hall::packet> receive(int milliseconds = 10000);
    // Skips other packets; throws when that one does not come.
    std::string wait_for(int main, int sub);

private:
    int m_socket;
    bool m_connected;
    hall::packet_codec m_codec;
    std::string m_received;
};

// The start of every request to the login and auxiliary servers.
hall::packet_writer base_record();

// A player who has logged on and registered with the push server.
class RemotePlayer {
public:
    RemotePlayer(sandbox::Sandbox& sandbox, int user_id);

    // Calls a service of the URL table as this player and gives the parsed reply; `values` fill its own placeholders.
    Json::Value call(int url_id, const std::map<std::string, std::string>& values = {}) const;

    const sandbox::User user;  // as of the logon
    RemoteConnection push;

private:
    const sandbox::Sandbox& m_sandbox;
};

// Sends a request and waits for it, with an HTTP client of its own.
engine::HttpResponse fetch(const sandbox::Sandbox& sandbox, engine::HttpRequest request);

}  // namespace test
