/*
 * Plays the server's side of a packet connection on the test's own thread. Waiting alternates
 * between the client's pump and poll(), which accepts connections, chooses the one to talk to,
 * reads it and queues the decoded packets for next(). No socket call here may block, or the client
 * would stand still with it. Encoding and decoding share one codec, which is made anew for each
 * adopted connection, so sending needs a client that has connected and been polled.
 */
#include "support/packet_peer.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/store/operator_settings.h"
#include "support/scripted_server.h"

namespace test {

PacketPeer::PacketPeer(std::function<void()> pump, const hall::cipher_settings* cipher)
    : m_pump(std::move(pump)), m_cipher(cipher), m_listener(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0)) {
    // The port is left at 0, so the system picks a free one, and getsockname() reads it back
    // below.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    EXPECT_EQ(bind(m_listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    listen(m_listener, SOMAXCONN);
    getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size);
    m_port = ntohs(address.sin_port);
}

PacketPeer::~PacketPeer() {
    hang_up();
    for (const int waiting : m_waiting) close(waiting);
    close(m_listener);
}

bool PacketPeer::pump_until(const std::function<bool()>& condition) {
    const auto step = [this] {
        // The client goes first, so that what it sends can be read in the same round.
        m_pump();
        poll();
    };
    return repeat_until(step, condition);
}

hall::packet PacketPeer::next() {
    if (!pump_until([this] { return !m_packets.empty(); })) {
        // The test goes on with an empty packet after the failure, so check what matters about it.
        ADD_FAILURE() << "the client sent nothing";
        return {};
    }
    auto packet = std::move(m_packets.front());
    m_packets.pop_front();
    return packet;
}

// The client handles packets in order, so its answer to a heartbeat follows everything before it.
void PacketPeer::settle() {
    // The answer is recognised by main 0 and taken out of the queue, while other packets stay
    // there for next().
    send(0, 1);
    EXPECT_TRUE(pump_until([this] { return std::erase_if(m_packets, [](auto& got) { return got.main == 0; }) > 0; }));
}

std::string PacketPeer::encode(int main, int sub, std::string_view payload) {
    // Throws until the first connection has been adopted, as there is no codec before.
    return m_codec.value().encode(main, sub, payload).value();
}

void PacketPeer::send_bytes(std::string_view bytes) {
    // Without MSG_NOSIGNAL, a client that has closed would end the whole test program with a
    // signal instead of failing this line.
    EXPECT_EQ(::send(m_connection, bytes.data(), bytes.size(), MSG_NOSIGNAL), std::ssize(bytes));
}

void PacketPeer::hang_up() {
    if (connected()) close(m_connection);
    m_connection = -1;
}

// The descriptor stays open for the destructor to close.
void PacketPeer::stop_listening() { shutdown(m_listener, SHUT_RDWR); }

void PacketPeer::adopt(int connection) {
    hang_up();
    m_connection = connection;
    // Half a packet, or the cipher state of the old connection, must not leak into the new one.
    // Packets already decoded stay queued.
    m_codec.emplace(m_cipher ? *m_cipher : hall::get_operator_settings().cipher, hall::packet_codec::side::server);
    m_bytes.clear();
}

void PacketPeer::poll() {
    if (const int accepted = accept(m_listener, nullptr, nullptr); accepted >= 0) {
        const int on = 1;
        setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        m_waiting.push_back(accepted);
    }
    // Looks at each silent connection without taking the byte, so that the read below still gets
    // it. One that has spoken is adopted and one that has closed is dropped; both leave the list.
    // If two have spoken, the later in the list wins, as adopting it hangs up on the other.
    std::erase_if(m_waiting, [this](int waiting) {
        char byte = 0;
        const auto count = recv(waiting, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        const bool silent = count < 0 && errno == EAGAIN;
        if (count > 0) adopt(waiting);
        if (!silent && count <= 0) close(waiting);
        return !silent;
    });
    // With nobody to talk to, the connection that has waited longest is taken although it is
    // silent.
    if (!connected() && !m_waiting.empty()) {
        adopt(m_waiting.front());
        m_waiting.erase(m_waiting.begin());
    }
    if (!connected()) return;

    char bytes[4096];
    const auto count = recv(m_connection, bytes, sizeof bytes, MSG_DONTWAIT);
    // A read can end in the middle of a packet or bring several. The loop below takes the complete
    // ones, and the rest waits for the next read.
    if (count > 0) m_bytes.append(bytes, count);
    // The codec and the bytes survive hanging up, so what arrived before the close is still
    // decoded.
    if (count == 0 || (count < 0 && errno != EAGAIN)) hang_up();
    for (hall::packet packet; m_codec->decode(m_bytes, packet) == hall::packet_codec::result::packet;) {
        m_packets.push_back(packet);
    }
}

}  // namespace test
