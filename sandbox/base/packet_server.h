// The base of the login, auxiliary, push and room servers: connections, the cipher, heartbeats, timers and faults.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/net/packet_reader.h"
#include "core/net/packet_writer.h"
#include "sandbox/base/messages.h"
#include "sandbox/base/ports.h"
#include "sandbox/base/server.h"

namespace sandbox {

class Sandbox;
using hall::packet_reader;
using hall::packet_writer;

// One client, from its first packet until on_close(). Use it only inside a transaction.
class Connection {
public:
    virtual void send(int main, int sub, std::string_view payload = {}) = 0;
    // What was sent still goes out. on_close() follows later, never inside this call.
    virtual void close() = 0;

    // The one that the client connected to.
    virtual int port() const = 0;

    int user_id = 0;  // for the server to set

protected:
    ~Connection() = default;
};

// Dropping it, or assigning another, cancels the timer.
using Timer = std::shared_ptr<void>;

class PacketServer : public Server {
public:
    PacketServer(Sandbox& sandbox, Service service);
    ~PacketServer() override;

    void start() override;
    void stop() override;
    void shut_down() override;

    // These are for any thread. Each of the first six acts on every client.
    void inject(const Packet& packet);
    void inject_with_wrong_check(const Packet& packet);
    // Sends the packets as one stream, but only its first `cut` bytes; send_rest() sends the others.
    void inject_cut(const std::vector<Packet>& packets, std::size_t cut);
    void send_rest();
    void send_heartbeat();
    void drop_connections();
    int connection_count();

    // Runs `action` once, in a transaction.
    [[nodiscard]] Timer after(int milliseconds, std::function<void()> action);

    // Inside a transaction.
    std::vector<Connection*> connections() const;

protected:
    // All three run in a transaction. Main command 0 does not get here.
    virtual void on_packet(Connection& client, const Packet& packet) = 0;
    virtual void on_close(Connection&) {}
    // Answers a packet for which on_packet() threw a Refusal, or that a test has refused.
    virtual void refuse(Connection& client, const Packet&, const Refusal&) { client.close(); }

    // Throws a Refusal unless the payload was read to its end and no further.
    static void expect_end(const packet_reader& payload);

    Sandbox& m_sandbox;

private:
    class Link;
    struct Network;

    void accept(int port);
    void keep_beating();
    void guarded(const std::function<void()>& work);
    void on_own_thread(const std::function<void()>& work);

    const Service m_service;
    std::unique_ptr<Network> m_network;
    Timer m_heartbeat;
};

}  // namespace sandbox
