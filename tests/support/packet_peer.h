// The far end of a command-packet connection, worked by the test itself: for the exact bytes of a request, and for
// replies that no real server gives. It listens on loopback, and a new connection replaces the previous one once it
// speaks, or at once when there is none: a client racing several routes to it closes the losers unheard.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "core/net/packet_codec.h"

namespace test {

class PacketPeer {
public:
    // `pump` updates the client; it runs whenever the peer waits. The cipher is the one given, which must outlive the
    // peer, or else that of the operator's settings.
    explicit PacketPeer(std::function<void()> pump, const hall::cipher_settings* cipher = nullptr);
    ~PacketPeer();

    int port() const { return m_port; }

    // False when that takes unreasonably long.
    bool pump_until(const std::function<bool()>& condition);
    // Waits for the client's next packet.
    hall::packet next();
    // Returns once the client has handled everything sent so far.
    void settle();
    bool connected() const { return m_connection >= 0; }

    void send(int main, int sub, std::string_view payload = {}) { send_bytes(encode(main, sub, payload)); }
    std::string encode(int main, int sub, std::string_view payload = {});
    void send_bytes(std::string_view bytes);
    void hang_up();
    // From now on connections are refused.
    void stop_listening();

private:
    void poll();
    void adopt(int connection);

    std::function<void()> m_pump;
    const hall::cipher_settings* m_cipher;
    int m_listener, m_port = 0, m_connection = -1;
    std::vector<int> m_waiting;  // accepted, and not yet heard from
    std::optional<hall::packet_codec> m_codec;
    std::string m_bytes;
    std::deque<hall::packet> m_packets;
};

}  // namespace test
