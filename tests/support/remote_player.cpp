/*
 * Speaks the client's side of the packet protocol over loopback sockets, and fetches web replies.
 * A connection collects received bytes in a buffer from which the codec takes packets, and its
 * connected flag turns false once connecting, sending, receiving or decoding fails. A player first
 * logs on over a short-lived connection, then registers on a second one with the id and rights
 * read back from the ledger.
 */
#include "support/remote_player.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "core/tools/tools.h"

namespace test {

using hall::packet_codec;
using hall::packet_writer;
using sandbox::Service;

namespace {

sandbox::User log_on(sandbox::Sandbox& sandbox, int user_id) {
    const auto user = sandbox.ledger().user(user_id);
    RemoteConnection login(sandbox, Service::login);
    login.send(9000, 9011, base_record().text(user.account, 32).text(user.password, 33).text("remote", 33));
    login.wait_for(9000, 9301);
    // Read again after the reply, because the copy above was taken before the logon and lacks what
    // that changed, such as a new session.
    return sandbox.ledger().user(user_id);
}

}  // namespace

RemoteConnection::RemoteConnection(const sandbox::Sandbox& sandbox, int port)
    : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)), m_codec(sandbox.cipher(), packet_codec::side::client) {
    const sockaddr_in address{AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}};
    m_connected = connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

RemoteConnection::~RemoteConnection() { close(m_socket); }

void RemoteConnection::send(int main, int sub, std::string_view payload) {
    const auto bytes = m_codec.encode(main, sub, payload).value();
    // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise SIGPIPE and
    // end the whole test process.
    if (::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) < 0) m_connected = false;
}

std::optional<hall::packet> RemoteConnection::receive(int milliseconds) {
    for (hall::packet packet; m_connected;) {
        // Decoding comes before waiting, since one read may have brought several packets; polling
        // first could then time out with a packet already in the buffer.
        const auto result = m_codec.decode(m_received, packet);
        if (result == packet_codec::result::packet) return packet;
        m_connected = result == packet_codec::result::incomplete;

        pollfd wanted{m_socket, POLLIN, 0};
        // The limit holds for each wait, not for the whole call: a packet that arrives in three
        // pieces may take three waits. A timeout leaves the connection and the partial bytes as
        // they are, so a later call can go on from there.
        if (!m_connected || poll(&wanted, 1, milliseconds) <= 0) break;
        char chunk[4096];
        const auto size = recv(m_socket, chunk, sizeof chunk, 0);
        m_connected = size > 0;
        if (m_connected) m_received.append(chunk, size);
    }
    return std::nullopt;
}

std::string RemoteConnection::wait_for(int main, int sub) {
    while (const auto packet = receive()) {
        if (packet->main == main && packet->sub == sub) return packet->payload;
    }
    throw std::runtime_error("packet " + std::to_string(main) + "/" + std::to_string(sub) + " did not come");
}

packet_writer base_record() { return packet_writer().u32(2).u32(1).u32(1).u32(100).u32(100).u32(1).text("hall", 32); }

RemotePlayer::RemotePlayer(sandbox::Sandbox& sandbox, int user_id)
    : user(log_on(sandbox, user_id)), push(sandbox, Service::push), m_sandbox(sandbox) {
    push.send(8000, 1, packet_writer().i32(user.id).u32(user.rights).zeros(20).text("{}", 1024));
    push.wait_for(8000, 100);
}

Json::Value RemotePlayer::call(int url_id, const std::map<std::string, std::string>& values) const {
    auto all = values;
    // insert keeps entries that exist, so a USERID, SESSION or PASSWORD given in `values` wins
    // over the player's own.
    all.insert({{"USERID", std::to_string(user.id)}, {"SESSION", user.session}, {"PASSWORD", user.password}});
    auto url = m_sandbox.url(url_id);
    for (const auto& [name, value] : all)
        url = hall::class_tools::string_replace_key(url, std::string(1, '{').append(name).append(1, '}'), value);
    return sandbox::parse_json(fetch(m_sandbox, {.url = url}).body);
}

engine::HttpResponse fetch(const sandbox::Sandbox& sandbox, engine::HttpRequest request) {
    engine::HttpClient client;
    client.setExtraCaFile(sandbox.certificates().authority);
    engine::HttpResponse response;
    request.on_reply = [&response](const engine::HttpResponse& reply) { response = reply; };
    client.send(std::move(request));
    // The reply handler writes to the local `response` by reference, so this must not return while
    // a request is pending.
    for (; client.pendingCount() > 0; usleep(500)) client.dispatchReplies();
    return response;
}

}  // namespace test
