/*
 * Speaks just enough HTTP over plain sockets to hand whole requests to the test's script and send
 * its bytes back unchanged. The constructor listens and starts the acceptor thread, which gives
 * each connection a thread of its own. Those threads share one script and may call it at the same
 * time, so what it captures must bear that. Destruction runs from the listener to the acceptor,
 * which then ends its connections.
 */
#include "support/scripted_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace test {

namespace {

// With the blank line at offset 40 and a Content-Length of 5, a request is whole from 40 + 4 + 5 =
// 49 bytes. The header counts only when it stands before the blank line; otherwise the body is
// taken as empty.
bool is_whole(const std::string& request) {
    constexpr std::string_view blank_line = "\r\n\r\n", length_header = "Content-Length:";
    const auto head_end = request.find(blank_line), header = request.find(length_header);
    if (head_end == request.npos) return false;
    const auto length = header < head_end ? std::stoul(request.substr(header + length_header.size())) : 0;
    return request.size() >= head_end + blank_line.size() + length;
}

}  // namespace

ScriptedServer::ScriptedServer(Script script)
    : m_script(std::move(script)), m_listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // The port stays 0, so the system picks a free one, and getsockname reads it back below.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(m_listener, generic, size) || listen(m_listener, SOMAXCONN) || getsockname(m_listener, generic, &size)) {
        throw std::runtime_error("cannot listen on loopback");
    }
    m_port = ntohs(address.sin_port);
    // Started last, because the thread uses the listener and the script at once.
    m_acceptor = std::thread(&ScriptedServer::accept_clients, this);
}

ScriptedServer::~ScriptedServer() {
    // Wakes the acceptor from its blocking accept4. The descriptor is closed only after the join,
    // so its number cannot be reused while the thread still holds it.
    shutdown(m_listener, SHUT_RDWR);
    m_acceptor.join();
    close(m_listener);
}

// Each of the `header_lines` must bring its own "\r\n".
std::string ScriptedServer::reply(int status, const std::string& body, const std::string& header_lines) {
    return "HTTP/1.1 " + std::to_string(status) + " -\r\n" + header_lines +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// "GET /a.png HTTP/1.1" gives "/a.png": six characters from offset 4.
std::string ScriptedServer::target_of(const std::string& request) {
    const auto start = request.find(' ') + 1;
    return request.substr(start, request.find(" HTTP/") - start);
}

void ScriptedServer::accept_clients() {
    std::vector<std::pair<int, std::thread>> clients;
    for (int socket; (socket = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
        clients.emplace_back(socket, std::thread(&ScriptedServer::serve, this, socket));
    }
    for (auto& [socket, thread] : clients) {
        // Ends a recv that still waits for a client, without which the join could block for good.
        shutdown(socket, SHUT_RDWR);
        thread.join();
        close(socket);
    }
}

void ScriptedServer::serve(int socket) {
    std::string request;
    char block[4096];
    for (ssize_t count; (count = recv(socket, block, sizeof block, 0)) > 0;) {
        request.append(block, count);
        // A request may arrive in several blocks, so it is gathered until complete.
        if (!is_whole(request)) continue;
        const auto bytes = m_script(request);
        // MSG_NOSIGNAL keeps a client that has already left from ending the test process with
        // SIGPIPE.
        send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        request.clear();
    }
}

bool repeat_until(const std::function<void()>& step, const std::function<bool()>& condition) {
    using namespace std::chrono;
    // The condition is tested first, so `step` may not run at all. The minute is checked between
    // steps and does not interrupt one.
    for (const auto limit = steady_clock::now() + 60s; !condition(); std::this_thread::sleep_for(1ms)) {
        if (steady_clock::now() > limit) return false;
        step();
    }
    return true;
}

}  // namespace test
