#include "core/net/game_socket.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "core/hall.h"
#include "core/net/packet_writer.h"
#include "engine/base/clock.h"
#include "engine/base/text.h"
#include "engine/base/wakeup.h"

namespace hall {
namespace {

constexpr int main_connection = 0;
constexpr int sub_heartbeat = 1;
constexpr int sub_address_number = 2;

constexpr std::size_t receive_buffer_size = 4096;
constexpr std::int64_t heartbeat_timeout_seconds = 31;

std::uint32_t address_number(const std::string& digits) {
    return static_cast<std::uint32_t>(std::strtoll(digits.c_str(), nullptr, 10));
}

// An entry of digits only is an IPv4 address as one number, lowest byte first.
std::string host_of(const std::string& entry) {
    if (entry.find_first_not_of("0123456789") != std::string::npos) return entry;
    const auto number = address_number(entry);
    return format("%u.%u.%u.%u", number & 0xff, number >> 8 & 0xff, number >> 16 & 0xff, number >> 24);
}

}  // namespace

bool class_game_socket::socket_connect(const std::string& addresses, int port) {
    if (m_connected) return false;
    m_unstarted.reset();
    reset_stream();
    const bool well_formed = addresses.find_first_of("\"\\") == std::string::npos;
    for (std::size_t start = 0; well_formed && start <= addresses.size();) {
        const auto end = std::min(addresses.find('|', start), addresses.size());
        start_attempt(host_of(addresses.substr(start, end - start)), port);
        start = end + 1;
    }
    m_connect_deadline = steady_seconds() + connect_seconds;
    // The owner waits for a result, and one must come, as it would from an address that failed.
    if (m_connecting.empty()) {
        m_unstarted = connect_code::unresolved;
        wake_main_loop();
    }
    return well_formed;
}

void class_game_socket::socket_close() {
    if (m_connected) retire(std::exchange(m_connected, nullptr));
    while (!m_connecting.empty()) retire(m_connecting.back());
    m_unstarted.reset();
    reset_stream();
    give_back_waits();
}

bool class_game_socket::socket_active() const { return m_connected && m_connected->socket_active(); }

bool class_game_socket::send_data(int main, int sub, std::string_view payload) {
    if (!m_connected) return false;
    const auto wire = m_codec->encode(main, sub, payload);
    return wire && m_connected->socket_send(*wire);
}

bool class_game_socket::send_data(int main, int sub, std::string_view payload, reply_wait wait) {
    if (wait.alone && wait.alone->is_taken()) {
        if (m_inputs.tell_player) m_inputs.tell_player(request_under_way_text);
        return false;
    }
    if (!send_data(main, sub, payload)) return false;
    await_reply(std::move(wait));
    return true;
}

void class_game_socket::await_reply(reply_wait wait) {
    const double deadline = steady_seconds() + wait.seconds;
    const auto held = wait.alone ? wait.alone->take() : 0;
    const auto reading = wait.newest ? wait.newest->send() : 0;
    m_waits.push_back({std::move(wait), deadline, held, reading});
}

void class_game_socket::update() {
    if (const auto unstarted = std::exchange(m_unstarted, std::nullopt)) return m_owner.on_socket_connect(*unstarted);
    if (m_last_heartbeat && epoch_seconds() - *m_last_heartbeat >= heartbeat_timeout_seconds) {
        return fail(close_code::heartbeat_lost);
    }
    poll_sockets();
    if (!m_connected && !m_connecting.empty() && steady_seconds() >= m_connect_deadline) {
        while (!m_connecting.empty()) retire(m_connecting.back());
        return m_owner.on_socket_connect(connect_code::timed_out);
    }
    if (m_connected && m_pauses == 0) dispatch_packet();
    // After the dispatch, so that an answer waiting in the buffer is not late for want of its turn; nor is one that
    // came in time behind other packets, or while the owner paused them, which a slow device may take many frames to
    // reach.
    const auto overdue = [now = steady_seconds(), next = next_packet_arrival()](const waiting_reply& waiting) {
        return now >= waiting.deadline && !(next && *next < waiting.deadline);
    };
    if (std::ranges::any_of(m_waits, overdue)) fail(close_code::no_answer);
}

void class_game_socket::restore_message() {
    if (m_pauses > 0) --m_pauses;
}

void class_game_socket::on_socket_connect(int code, class_socket* socket) {
    if (code != connect_code::connected) {
        retire(socket);
        if (m_connecting.empty()) m_owner.on_socket_connect(code);
        return;
    }
    std::erase(m_connecting, socket);
    while (!m_connecting.empty()) retire(m_connecting.back());
    m_connected = socket;
    m_codec.emplace(*m_inputs.cipher, packet_codec::side::client);
    send_address_number();
    m_owner.on_socket_connect(code);
}

void class_game_socket::on_socket_receive(class_socket* socket) {
    const std::size_t before = m_received.size();
    m_received += socket->socket_receive(receive_buffer_size - m_received.size());
    if (m_received.size() == before) return;
    m_received_count += m_received.size() - before;
    m_arrivals.emplace_back(m_received_count, steady_seconds());
}

// Only the winner can close: an attempt reports its connect result first, and that ends its race.
void class_game_socket::on_socket_close(int code, class_socket*) { fail(code); }

bool class_game_socket::has_undelivered_input() const { return packet_codec::holds_packet(m_received); }

void class_game_socket::reset_stream() {
    m_codec.reset();
    m_received.clear();
    m_arrivals.clear();
    m_received_count = m_taken_count = 0;
    m_pauses = 0;
    m_last_heartbeat.reset();
}

void class_game_socket::start_attempt(const std::string& address, int port) {
    if (m_spare.empty()) {
        class_socket_callback& callback = *this;
        m_spare.push_back(m_sockets.emplace_back(std::make_unique<class_socket>(callback)).get());
    }
    if (!m_spare.back()->socket_connect(address, port)) return;
    m_connecting.push_back(m_spare.back());
    m_spare.pop_back();
}

void class_game_socket::retire(class_socket* attempt) {
    attempt->socket_close();
    std::erase(m_connecting, attempt);
    m_spare.push_back(attempt);
}

void class_game_socket::send_address_number() {
    const auto stored = m_inputs.own_address ? m_inputs.own_address() : std::string();
    if (!stored.empty()) send_data(main_connection, sub_address_number, packet_writer().u32(address_number(stored)));
}

void class_game_socket::poll_sockets() {
    if (m_connected) m_connected->socket_update();
    // A copy, because the callbacks change the list.
    for (auto* attempt : std::vector(m_connecting)) attempt->socket_update();
}

void class_game_socket::dispatch_packet() {
    packet received;
    const std::size_t before = m_received.size();
    const auto result = m_codec->decode(m_received, received);
    m_taken_count += before - m_received.size();
    while (!m_arrivals.empty() && m_arrivals.front().first <= m_taken_count) m_arrivals.pop_front();
    if (result == packet_codec::result::failed_check) return fail(close_code::read_failed);
    if (result != packet_codec::result::packet) return;

    if (received.main != main_connection) {
        if (take_answer(received.main, received.sub, received.payload)) {
            m_owner.on_socket_receive(received.main, received.sub, packet_reader(received.payload));
        }
    } else if (received.sub == sub_heartbeat) {
        send_data(main_connection, sub_heartbeat, received.payload);
        m_last_heartbeat = epoch_seconds();
    }
}

std::optional<double> class_game_socket::next_packet_arrival() const {
    const auto size = packet_codec::first_packet_size(m_received);
    if (!size) return std::nullopt;
    const auto whole = std::ranges::find_if(
        m_arrivals, [end = m_taken_count + *size](const auto& arrival) { return arrival.first >= end; });
    return whole == m_arrivals.end() ? std::nullopt : std::optional(whole->second);
}

void class_game_socket::fail(int code) {
    socket_close();
    m_owner.on_socket_close(code);
}

bool class_game_socket::take_answer(int main, int sub, std::string_view payload) {
    const auto answers = [main, sub, payload](const waiting_reply& waiting) {
        const auto& wait = waiting.wait;
        return wait.main == main && (wait.subs.empty() || std::ranges::find(wait.subs, sub) != wait.subs.end()) &&
               (!wait.answers || wait.answers(sub, packet_reader(payload)));
    };
    const auto found = std::ranges::find_if(m_waits, answers);
    if (found == m_waits.end()) return true;
    const auto answered = std::move(*found);
    m_waits.erase(found);
    answered.release();
    return !answered.wait.newest || answered.wait.newest->apply(answered.reading);
}

// Taken out first: a waiter that is told may send again, and finds its purpose free.
void class_game_socket::give_back_waits() {
    const auto waits = std::exchange(m_waits, {});
    for (const auto& waiting : waits) waiting.release();
    for (const auto& waiting : waits) waiting.wait.on_no_answer();
}

void class_game_socket::waiting_reply::release() const {
    if (wait.alone) wait.alone->release(held);
}

}  // namespace hall
