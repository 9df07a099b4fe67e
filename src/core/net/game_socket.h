// The command-packet connection behind every server protocol: races a list of addresses, enciphers, answers the
// heartbeat, and hands its owner one packet per update. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/net/cipher_settings.h"
#include "core/net/packet_codec.h"
#include "core/net/packet_reader.h"
#include "core/net/socket.h"
#include "core/net/socket_codes.h"
#include "core/tools/request_purpose.h"
#include "engine/base/callback.h"

namespace hall {

// Called from update(); each may send, close and connect again. The codes are those of socket_codes.h.
class class_game_socket_callback {
public:
    // The first success, or the last failure once every address has failed.
    virtual void on_socket_connect(int code) = 0;
    // Comes after every whole packet that arrived before it.
    virtual void on_socket_close(int code) = 0;
    // The payload is valid during the call only.
    virtual void on_socket_receive(int main, int sub, packet_reader payload) = 0;

protected:
    ~class_game_socket_callback() = default;
};

// What a connection takes from outside: the operator's cipher, and the device's own address as the servers want it told
// at every connect (empty tells nothing). The address is asked for at each connect, since it can change between two.
// `tell_player` shows a text, such as that a request of the same purpose is still out.
struct game_socket_inputs {
    const cipher_settings* cipher = nullptr;
    std::function<std::string()> own_address;
    std::function<void(const std::string&)> tell_player;
};

// What a request waits for: the answer's main command and one of its sub commands (none named: any), and how long. When
// the connection ends first, or the time passes, `on_no_answer` is told; a wait whose time passes ends the connection
// too, since an answer that came later would be taken for the next request's. Answers pair with waits oldest first.
//
// The purposes are those of the web call, and may be shared with it (see request_purpose):
// - `alone`, for a request that spends or moves money or goods: while one of its purpose is awaited, another is not
//   sent and the player is told so. The purpose is free again at the answer, at the deadline or when the connection
//   goes.
// - `newest`, for a reading: its answer is dropped, and its owner never hears it, when a later request of the purpose
//   has had its answer applied already.
// A purpose must outlive the waits that name it.
struct reply_wait {
    static constexpr double usual_seconds = 15;

    int main = 0;
    std::vector<int> subs;
    double seconds = usual_seconds;
    engine::Callback<> on_no_answer;
    // When set, a packet of the command answers only when this holds, such as a status of the player's own.
    std::function<bool(int sub, packet_reader payload)> answers;
    request_purpose* alone = nullptr;
    request_purpose* newest = nullptr;
};

class class_game_socket final : private class_socket_callback {
public:
    // `inputs.cipher` must outlive the socket.
    class_game_socket(class_game_socket_callback& owner, game_socket_inputs inputs)
        : m_owner(owner), m_inputs(std::move(inputs)) {}

    // How long the addresses have to answer a connect, rather than the system's two minutes or so.
    static constexpr double connect_seconds = 15;

    // `addresses`: host names, dotted addresses or addresses as decimal numbers, separated by "|".
    // False when already connected, and nothing changes. Otherwise the result comes through on_socket_connect, also
    // when no attempt could start (a malformed list, which also answers false, or a port of 0): then at the next
    // update, as connect_code::unresolved. When no address has answered by `connect_seconds`, the result is
    // connect_code::timed_out.
    bool socket_connect(const std::string& addresses, int port);
    // No callback follows for the owner; the waits are told that no answer comes.
    void socket_close();
    bool socket_active() const;

    // False when not connected, when the packet is too large or when sending fails.
    bool send_data(int main, int sub, std::string_view payload = {});
    // The same, and the answer is awaited once the packet is out. False too, and nothing is sent, while the wait's
    // `alone` purpose is taken.
    bool send_data(int main, int sub, std::string_view payload, reply_wait wait);
    // Waits for a further answer that the server sends of its own accord, such as the next part of a long one.
    void await_reply(reply_wait wait);
    void update();

    // No packet is dispatched until every pause has been restored.
    void pause_message() { ++m_pauses; }
    void restore_message();

private:
    void on_socket_connect(int code, class_socket* socket) override;
    void on_socket_receive(class_socket* socket) override;
    void on_socket_close(int code, class_socket* socket) override;
    bool has_undelivered_input() const override;

    void reset_stream();
    void start_attempt(const std::string& address, int port);
    void retire(class_socket* attempt);
    void send_address_number();
    void poll_sockets();
    void dispatch_packet();
    // When the first packet received and not yet dispatched came whole.
    std::optional<double> next_packet_arrival() const;
    void fail(int code);
    // False when the answer is out of date and is to be dropped.
    bool take_answer(int main, int sub, std::string_view payload);
    void give_back_waits();

    struct waiting_reply {
        reply_wait wait;
        double deadline = 0;
        request_purpose::number held = 0, reading = 0;

        void release() const;
    };

    class_game_socket_callback& m_owner;
    game_socket_inputs m_inputs;
    // Reused and never freed: a socket is closed from inside its own callback.
    std::vector<std::unique_ptr<class_socket>> m_sockets;
    std::vector<class_socket*> m_spare;
    std::vector<class_socket*> m_connecting;
    class_socket* m_connected = nullptr;

    std::optional<packet_codec> m_codec;  // set while connected
    std::string m_received;
    // When each piece of m_received came, by the count of bytes received up to its end.
    std::deque<std::pair<std::uint64_t, double>> m_arrivals;
    std::uint64_t m_received_count = 0, m_taken_count = 0;
    int m_pauses = 0;
    std::optional<std::int64_t> m_last_heartbeat;
    std::vector<waiting_reply> m_waits;  // oldest first
    double m_connect_deadline = 0;       // of the attempts under way
    std::optional<int> m_unstarted;      // a connect that started nothing, to be reported at the next update
};

}  // namespace hall
