/*
 * Runs a packet service on a network thread of its own, which accepts connections, decodes
 * packets, asks Faults what becomes of each and hands the others to on_packet(). Handlers and the
 * inject methods work under the ledger's lock; what they send is encoded there and posted to the
 * network thread, where it passes from m_held to m_unsent to m_sending. A packet that must wait
 * stops the reading on its connection until a timer finds it released.
 */
#include "sandbox/base/packet_server.h"

#include <algorithm>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <cstdio>
#include <deque>
#include <future>
#include <thread>
#include <utility>

#include "sandbox/base/traffic.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

using asio::ip::tcp;
using codec = hall::packet_codec;
using clock = std::chrono::steady_clock;

constexpr int link_command = 0, heartbeat = 1;
constexpr int check_byte_offset = 2;
constexpr int hold_poll_milliseconds = 2;

}  // namespace

// The sockets belong to the server's thread; the list of links is guarded by the ledger's lock.
struct PacketServer::Network {
    asio::io_context context;
    // Keeps run() from returning while there is no socket or timer to wait for.
    asio::executor_work_guard<asio::io_context::executor_type> busy = asio::make_work_guard(context);
    std::map<int, tcp::acceptor> acceptors;  // by port
    std::vector<std::shared_ptr<Link>> links;
    // Declared last, because the thread uses the context as soon as it is constructed.
    std::thread thread{[this] { context.run(); }};
};

class PacketServer::Link final : public Connection, public std::enable_shared_from_this<Link> {
public:
    Link(PacketServer& server, tcp::socket socket, int port)
        : m_server(server),
          m_port(port),
          m_socket(std::move(socket)),
          m_codec(server.m_sandbox.cipher(), codec::side::server) {
        asio::error_code ignored;
        m_socket.set_option(tcp::no_delay(true), ignored);
    }

    int port() const override { return m_port; }

    // Before the client's first packet there is no key to send with.
    bool usable() const { return m_greeted && !m_closing; }

    // Called under the ledger's lock, which also covers the posting, so packets leave in the order
    // in which they were encoded.
    void send(int main, int sub, std::string_view payload) override {
        write(encode(main, sub, payload));
        report_traffic(m_server.m_service, Traffic::sent, {main, sub, std::string(payload)});
    }

    void send_with_wrong_check(const Packet& packet) {
        auto bytes = encode(packet.main, packet.sub, packet.payload);
        ++bytes[check_byte_offset];
        write(std::move(bytes));
    }

    void send_cut(const std::vector<Packet>& packets, std::size_t cut) {
        std::string bytes;
        for (const auto& packet : packets) bytes += encode(packet.main, packet.sub, packet.payload);
        // With 40 bytes in all and a cut of 30, 30 go out now and 10 wait for send_rest(); a cut
        // beyond the end sends everything. Another cut replaces a rest that was not sent.
        cut = std::min(cut, bytes.size());
        m_rest = bytes.substr(cut);
        bytes.resize(cut);
        write(std::move(bytes));
    }

    void send_rest() { write(std::exchange(m_rest, {})); }

    void close() override {
        // New writes and packets stop at once, while what was written before still goes out: the
        // closing is posted behind it.
        m_closing = true;
        asio::post(m_socket.get_executor(), [this, self = shared_from_this()] {
            m_end_when_flushed = true;
            flush();
        });
    }

    void read() {
        m_socket.async_read_some(asio::buffer(m_chunk), [this, self = shared_from_this()](auto error, auto size) {
            if (error) return end();
            m_received.append(m_chunk, size);
            take_packets();
        });
    }

    void end() {
        // Closing the socket aborts the pending operations, whose handlers may call end() again;
        // that second call stops here.
        if (!m_socket.is_open()) return;
        asio::error_code ignored;
        m_socket.close(ignored);
        m_release.cancel();
        m_server.guarded([this, self = shared_from_this()] {
            m_closing = true;
            m_hold.reset();
            // `self` keeps the link alive after the list lets go of it, and on_close() no longer
            // finds it among the connections.
            std::erase(m_server.m_network->links, self);
            if (!m_greeted) return;
            report_traffic(m_server.m_service, Traffic::closed);
            m_server.on_close(*this);
        });
    }

private:
    std::string encode(int main, int sub, std::string_view payload) {
        if (auto bytes = m_codec.encode(main, sub, payload)) return *bytes;
        throw std::length_error("packet " + std::to_string(main) + "/" + std::to_string(sub) + " is too large");
    }

    void write(std::string bytes) {
        if (m_closing) return;
        // The lateness is read here and not in the posted function, since answer() has reset it by
        // the time that runs.
        Held held{clock::now() + std::chrono::milliseconds(m_lateness), std::move(bytes),
                  m_lateness ? m_verdict.rule : nullptr};
        asio::post(m_socket.get_executor(), [this, self = shared_from_this(), held = std::move(held)]() mutable {
            // Behind whatever is held already: the stream keeps its order.
            m_held.push_back(std::move(held));
            if (m_held.size() == 1) release();
        });
    }

    void release() {
        // Only the front is examined: a heartbeat sent behind an answer due in 50 ms waits with
        // it. Clearing a fault merely sets a flag, hence the short polling.
        while (!m_held.empty() && m_held.front().is_due()) {
            m_unsent += m_held.front().bytes;
            m_held.pop_front();
        }
        flush();
        if (m_held.empty()) return;
        m_release.expires_after(std::chrono::milliseconds(hold_poll_milliseconds));
        m_release.async_wait([this, self = shared_from_this()](asio::error_code error) {
            if (!error && m_socket.is_open()) release();
        });
    }

    void flush() {
        // async_write() reads from m_sending until it completes, so only one write runs at a time
        // and new bytes gather in m_unsent.
        if (!m_sending.empty()) return;
        if (m_unsent.empty()) return m_end_when_flushed && m_held.empty() ? end() : void();
        m_sending.swap(m_unsent);
        asio::async_write(m_socket, asio::buffer(m_sending), [this, self = shared_from_this()](auto error, auto) {
            m_sending.clear();
            error ? end() : flush();
        });
    }

    // Reading goes on only when no packet is waiting, so that a held one keeps the others behind it.
    void take_packets() {
        const Transaction transaction(m_server.m_sandbox.ledger());
        while (!m_closing) {
            // While m_waiting is set, m_request holds a packet already admitted. Admitting it
            // again would record it twice and use up another of the fault's times.
            if (!m_waiting) {
                const auto result = m_codec.decode(m_received, m_request.packet);
                if (result == codec::result::incomplete) return read();
                if (result != codec::result::packet) return close();
                m_greeted = true;
                report_traffic(m_server.m_service, Traffic::received, m_request.packet);
                m_verdict = m_server.m_sandbox.faults().admit(m_request);
            }
            m_waiting = m_verdict.must_wait();
            if (m_waiting) {
                m_hold = m_server.after(hold_poll_milliseconds, [this] { take_packets(); });
                return;
            }
            m_server.guarded([this] { answer(m_request.packet); });
        }
    }

    // What a late answer sends on this connection is held for the time drawn.
    void answer(const Packet& packet) {
        m_lateness = m_verdict.fault(Fault::Kind::late) ? m_verdict.lateness : 0;
        // Resets the lateness on every way out. It outlives the try block, so a refusal sent from
        // the catch clause is late as well.
        struct OnTime {
            int& lateness;
            ~OnTime() { lateness = 0; }
        } const on_time{m_lateness};
        try {
            // A refusal leaves this inner transaction before refuse() runs, so what refuse()
            // writes is not undone with the handler's work.
            const Transaction transaction(m_server.m_sandbox.ledger());
            if (const auto* fault = m_verdict.fault(Fault::Kind::refuse)) throw fault->refusal;
            if (m_verdict.fault(Fault::Kind::drop)) return close();
            if (const auto* fault = m_verdict.fault(Fault::Kind::reply)) {
                for (const auto& reply : fault->packets) send(reply.main, reply.sub, reply.payload);
            } else if (packet.main != link_command) {
                m_server.on_packet(*this, packet);
            }
        } catch (const Refusal& refusal) {
            m_server.refuse(*this, packet, refusal);
        }
    }

    PacketServer& m_server;
    const int m_port;

    // The server's thread only.
    tcp::socket m_socket;
    char m_chunk[4096];
    std::string m_received, m_unsent, m_sending;
    bool m_end_when_flushed = false;
    Request m_request;
    Faults::Verdict m_verdict;
    bool m_waiting = false;
    Timer m_hold;
    struct Held {
        clock::time_point due;
        std::string bytes;
        std::shared_ptr<const Faults::Rule> late;  // released early when it is cleared

        bool is_due() const { return due <= clock::now() || (late && late->cleared); }
    };
    std::deque<Held> m_held;  // of late answers, and what was sent after them
    asio::steady_timer m_release{m_socket.get_executor()};

    // Under the ledger's lock.
    codec m_codec;
    std::string m_rest;  // of a stream that was cut
    bool m_greeted = false;
    bool m_closing = false;
    int m_lateness = 0;  // milliseconds, while a late answer is being made
};

PacketServer::PacketServer(Sandbox& sandbox, Service service)
    : m_sandbox(sandbox), m_service(service), m_network(std::make_unique<Network>()) {
    keep_beating();
}

// Joins the thread before m_network goes, as destroying a joinable std::thread ends the program.
PacketServer::~PacketServer() { PacketServer::shut_down(); }

void PacketServer::start() {
    on_own_thread([this] {
        for (const int port : m_sandbox.ports(m_service)) {
            const tcp::endpoint address(asio::ip::address_v4::loopback(), port);
            // A port already open is passed over, so a second start() does not accept twice on it.
            // A failure to bind is thrown to the caller through on_own_thread().
            if (m_network->acceptors.try_emplace(port, m_network->context, address).second) accept(port);
        }
    });
}

void PacketServer::accept(int port) {
    m_network->acceptors.at(port).async_accept([this, port](asio::error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted || !m_network->acceptors.contains(port)) return;
        if (!error) {
            guarded(
                [&] { m_network->links.emplace_back(std::make_shared<Link>(*this, std::move(socket), port))->read(); });
        }
        accept(port);
    });
}

void PacketServer::stop() {
    on_own_thread([this] {
        m_network->acceptors.clear();
        const Transaction transaction(m_sandbox.ledger());
        // A copy, because end() erases the link from the list.
        for (const auto& link : std::vector(m_network->links)) link->end();
    });
}

void PacketServer::shut_down() {
    // A second call, such as the destructor's, does nothing. The network thread must not call
    // this, as it cannot join itself. Afterwards start() and stop() would wait forever for a
    // thread that is gone.
    if (!m_network->thread.joinable()) return;
    m_network->context.stop();
    m_network->thread.join();
}

void PacketServer::inject(const Packet& packet) {
    // The lock keeps the plain pointers from connections() valid, since end() removes a link under
    // it too.
    const Transaction transaction(m_sandbox.ledger());
    for (auto* client : connections()) client->send(packet.main, packet.sub, packet.payload);
}

void PacketServer::inject_with_wrong_check(const Packet& packet) {
    const Transaction transaction(m_sandbox.ledger());
    for (auto* client : connections()) static_cast<Link*>(client)->send_with_wrong_check(packet);
}

void PacketServer::inject_cut(const std::vector<Packet>& packets, std::size_t cut) {
    const Transaction transaction(m_sandbox.ledger());
    for (auto* client : connections()) static_cast<Link*>(client)->send_cut(packets, cut);
}

void PacketServer::send_rest() {
    const Transaction transaction(m_sandbox.ledger());
    for (auto* client : connections()) static_cast<Link*>(client)->send_rest();
}

void PacketServer::send_heartbeat() { inject({link_command, heartbeat, packet_writer().zeros(8).data()}); }

void PacketServer::keep_beating() {
    const int seconds = m_sandbox.options().heartbeat_seconds;
    if (seconds == 0) return;
    m_heartbeat = after(seconds * 1000, [this] {
        send_heartbeat();
        keep_beating();
    });
}

void PacketServer::drop_connections() {
    const Transaction transaction(m_sandbox.ledger());
    // close() only posts its work, so the list does not change during the loop.
    for (const auto& link : m_network->links) link->close();
}

int PacketServer::connection_count() {
    const Transaction transaction(m_sandbox.ledger());
    return static_cast<int>(connections().size());
}

std::vector<Connection*> PacketServer::connections() const {
    std::vector<Connection*> usable;
    for (const auto& link : m_network->links) {
        if (link->usable()) usable.push_back(link.get());
    }
    return usable;
}

Timer PacketServer::after(int milliseconds, std::function<void()> action) {
    auto handle = std::make_shared<std::function<void()>>(std::move(action));
    auto clock = std::make_shared<asio::steady_timer>(m_network->context, std::chrono::milliseconds(milliseconds));
    // Dropping the handle calls the action off: the timer still runs out but finds nothing to
    // lock. The test is made under the ledger's lock, so resetting a handle under that lock stops
    // an action that has not begun.
    clock->async_wait([this, clock, weak = std::weak_ptr(handle)](asio::error_code) {
        guarded([&] {
            // The strong pointer keeps the action alive while it replaces its own handle, as
            // keep_beating() and take_packets() do.
            if (const auto wanted = weak.lock()) (*wanted)();
        });
    });
    return handle;
}

void PacketServer::expect_end(const packet_reader& payload) {
    constexpr int malformed = 99;
    // answer() turns the throw into refuse(). Refusal is no std::exception, so guarded() would let
    // it through: call this only while a packet is being answered.
    if (!payload.ok() || payload.remaining() != 0) throw Refusal{"请求格式错误", malformed};
}

void PacketServer::guarded(const std::function<void()>& work) {
    try {
        const Transaction transaction(m_sandbox.ledger());
        work();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sandbox: %s\n", error.what());
    }
}

void PacketServer::on_own_thread(const std::function<void()>& work) {
    const auto task = std::make_shared<std::packaged_task<void()>>(work);
    auto done = task->get_future();
    asio::post(m_network->context, [task] { (*task)(); });
    // Rethrows what the work threw. A call from the network thread would wait for itself, and one
    // that holds the ledger's lock could wait for a handler that needs it.
    done.get();
}

}  // namespace sandbox
