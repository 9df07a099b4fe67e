/*
 * Runs one connection attempt on a worker thread and hands its outcome and bytes to the owner
 * through fields under m_lock. run() tries the resolved addresses in turn, publishes the connect
 * code, then waits for room in the buffer, waits for input and reads, over and over, until the
 * peer, an error or the owner ends it. Sending happens on the caller's thread. The worker may
 * sleep on the condition variable or in poll(), so terminate() stirs both.
 */
#include "core/net/select_thread.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "core/net/socket_codes.h"
#include "engine/base/wakeup.h"

namespace hall {
namespace {

// After a connect that did not block, poll() tells only that the attempt is over; SO_ERROR tells
// how it went.
bool has_error(int handle) {
    int error = 0;
    socklen_t size = sizeof error;
    return getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0;
}

bool has_unread_bytes(int handle) {
    int count = 0;
    return ioctl(handle, FIONREAD, &count) == 0 && count > 0;
}

// Sends wait until everything is out, and small packets leave at once.
void prepare_for_sending(int handle) {
    fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    const int on = 1;
    setsockopt(handle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

}  // namespace

class_select_thread::class_select_thread(std::string address, int port)
    : m_address(std::move(address)), m_port(port), m_wake_handle(eventfd(0, EFD_CLOEXEC)) {}

class_select_thread::~class_select_thread() {
    if (m_handle >= 0) close(m_handle);
    if (m_wake_handle >= 0) close(m_wake_handle);
}

void class_select_thread::terminate() {
    // Without the lock the notify could fall between wait_for_room()'s test and its sleep, and be
    // lost.
    const class_self_thread_lock guard(m_lock);
    class_thread::terminate();
    m_buffer_taken.notify_one();
    // Nothing reads the eventfd, so it stays readable and ends every later poll as well.
    eventfd_write(m_wake_handle, 1);
}

std::optional<int> class_select_thread::take_connect_code() {
    const class_self_thread_lock guard(m_lock);
    return std::exchange(m_connect_code, std::nullopt);
}

std::optional<int> class_select_thread::get_close_code() const {
    const class_self_thread_lock guard(m_lock);
    // A send can fail while the peer's last words are still on their way into the buffer.
    if (m_close_code && m_connected && m_buffer.size() < buffer_size && has_unread_bytes(m_handle)) return std::nullopt;
    // Once the worker has ended, m_connected is false and the code is given without a look at the
    // socket.
    return m_close_code;
}

bool class_select_thread::get_connect_status() const {
    const class_self_thread_lock guard(m_lock);
    return m_connected;
}

std::size_t class_select_thread::waiting_bytes() const {
    const class_self_thread_lock guard(m_lock);
    return m_buffer.size();
}

std::string class_select_thread::get_receive_buffer(std::size_t capacity) {
    const class_self_thread_lock guard(m_lock);
    auto taken = m_buffer.substr(0, capacity);
    m_buffer.erase(0, taken.size());
    // The worker may be asleep on a full buffer.
    m_buffer_taken.notify_one();
    return taken;
}

bool class_select_thread::set_send_buffer(std::string_view data) {
    std::unique_lock guard(m_lock);
    const int handle = m_handle;
    // send() may block. With the lock held the worker could not read meanwhile, and a peer that
    // waits for us to read would never make room.
    guard.unlock();

    while (!data.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error code instead of a
        // SIGPIPE.
        const auto sent = send(handle, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent >= 0) {
            // The kernel may accept a part: 4 of 10 bytes leave 6 for the next round.
            data.remove_prefix(sent);
        } else if (const int error = errno; error != EINTR) {
            guard.lock();
            m_close_code = error;
            return false;
        }
    }
    return true;
}

// Each piece of news wakes the main loop, whose pump takes it.
void class_select_thread::run() {
    const int result = connect_to_host();
    {
        const class_self_thread_lock guard(m_lock);
        m_connect_code = result;
        m_connected = result == connect_code::connected;
    }
    engine::wake_main_loop();
    if (result != connect_code::connected) return;
    const auto code = receive_until_closed();
    {
        const class_self_thread_lock guard(m_lock);
        // Changed together with the close code, so that the owner never sees one without the
        // other.
        m_connected = false;
        // A code left by a failed send came first and is kept.
        if (!m_close_code) m_close_code = code;
    }
    engine::wake_main_loop();
}

int class_select_thread::connect_to_host() {
    // Without the eventfd, terminate() could not end a poll, so no attempt is made.
    if (m_wake_handle < 0) return connect_code::no_socket;
    const addrinfo wanted{.ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
    addrinfo* found = nullptr;
    if (getaddrinfo(m_address.c_str(), std::to_string(m_port).c_str(), &wanted, &found) != 0) {
        return connect_code::unresolved;
    }
    int code = connect_code::unresolved;
    // The code of the last address tried is the one reported: no_socket, then refused, gives
    // refused.
    for (auto* next = found; next && code != connect_code::connected && !is_wait_exit(); next = next->ai_next) {
        code = connect_to(*next);
    }
    freeaddrinfo(found);
    return code;
}

// The connect does not block, so that an attempt that has lost the race ends at once.
int class_select_thread::connect_to(const addrinfo& address) {
    const int handle =
        socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
    if (handle < 0) return connect_code::no_socket;

    int code = connect_code::connected;
    const bool failed_at_once = connect(handle, address.ai_addr, address.ai_addrlen) != 0 && errno != EINPROGRESS;
    if (!failed_at_once && !wait_until_ready(handle, POLLOUT)) {
        code = connect_code::exceptional;
    } else if (failed_at_once || has_error(handle)) {
        code = connect_code::refused;
    }
    if (code != connect_code::connected) {
        close(handle);
        return code;
    }
    // Blocking mode returns only now, as the wait above relies on a connect that does not block.
    prepare_for_sending(handle);
    const class_self_thread_lock guard(m_lock);
    // Under the lock because set_send_buffer() reads it from another thread.
    m_handle = handle;
    return code;
}

// No code when it was the owner who asked for the end.
std::optional<int> class_select_thread::receive_until_closed() {
    while (wait_for_room()) {
        if (!wait_until_ready(m_handle, POLLIN)) return close_code::wait_failed;
        if (!receive()) return close_code::read_failed;
        engine::wake_main_loop();
    }
    return std::nullopt;
}

bool class_select_thread::wait_for_room() {
    std::unique_lock guard(m_lock);
    // The condition is tested again after each wake, so a stray one does no harm.
    m_buffer_taken.wait(guard, [this] { return is_wait_exit() || m_buffer.size() < buffer_size; });
    return !is_wait_exit();
}

bool class_select_thread::receive() {
    const class_self_thread_lock guard(m_lock);
    char bytes[buffer_size];
    // Asks only for the free room: with 4000 bytes waiting, 96. It is never 0 here, since
    // wait_for_room() has just seen room and only this thread adds bytes; a request for 0 would
    // look like a close. MSG_DONTWAIT matters because the socket blocks and the lock is held.
    const auto count = recv(m_handle, bytes, buffer_size - m_buffer.size(), MSG_DONTWAIT);
    // A count of 0 means that the peer has closed. EAGAIN is no failure: the poll may have ended
    // through the eventfd, with nothing to read.
    if (count <= 0) return count < 0 && (errno == EAGAIN || errno == EINTR);
    m_buffer.append(bytes, count);
    return true;
}

// Also returns when the owner lets go.
bool class_select_thread::wait_until_ready(int handle, short events) const {
    pollfd watched[] = {{handle, events, 0}, {m_wake_handle, POLLIN, 0}};
    // No time limit. A signal only restarts the wait.
    while (poll(watched, std::size(watched), -1) < 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

}  // namespace hall
