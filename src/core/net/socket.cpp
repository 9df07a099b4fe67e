#include "core/net/socket.h"

#include "core/net/select_thread.h"
#include "core/net/socket_codes.h"

namespace hall {

bool class_socket::socket_connect(const std::string& address, int port) {
    if (address.empty() || port == 0) return false;
    socket_close();
    m_worker = std::make_shared<class_select_thread>(address, port);
    return m_worker->start();
}

void class_socket::socket_close() {
    if (m_worker) m_worker->terminate();
    m_worker.reset();
}

bool class_socket::socket_active() const { return m_worker && m_worker->get_connect_status(); }

std::string class_socket::socket_receive(std::size_t capacity) {
    return m_worker ? m_worker->get_receive_buffer(capacity) : std::string();
}

bool class_socket::socket_send(std::string_view data) { return m_worker && m_worker->set_send_buffer(data); }

// A finished worker is released before its callback, which may start the next attempt on this very socket.
void class_socket::socket_update() {
    const auto polled = m_worker;
    if (!polled) return;

    // Asked in the reverse of the order in which they happen, so that nothing is reported ahead of what came before it.
    const auto closed = polled->get_close_code();
    const bool has_bytes = polled->waiting_bytes() > 0;
    if (const auto code = polled->take_connect_code()) {
        if (*code != connect_code::connected) socket_close();
        m_callback.on_socket_connect(*code, this);
        return;
    }
    if (has_bytes) m_callback.on_socket_receive(this);
    if (closed && m_worker == polled && !m_callback.has_undelivered_input()) {
        socket_close();
        m_callback.on_socket_close(*closed, this);
    }
}

}  // namespace hall
