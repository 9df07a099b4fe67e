// The main thread's handle on one connection attempt: polls the worker and turns what it finds into callbacks.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace hall {

class class_select_thread;
class class_socket;

class class_socket_callback {
public:
    virtual void on_socket_connect(int code, class_socket* socket) = 0;
    // Bytes wait to be taken with socket_receive().
    virtual void on_socket_receive(class_socket* socket) = 0;
    virtual void on_socket_close(int code, class_socket* socket) = 0;
    // While this is true a close is held back, so that it cannot overtake what arrived before it.
    virtual bool has_undelivered_input() const = 0;

protected:
    ~class_socket_callback() = default;
};

// A callback may close the socket and connect it anew, but not destroy it.
class class_socket {
public:
    explicit class_socket(class_socket_callback& callback) : m_callback(callback) {}
    ~class_socket() { socket_close(); }
    class_socket(const class_socket&) = delete;
    class_socket& operator=(const class_socket&) = delete;

    // False when nothing was started, and then nothing will be reported.
    bool socket_connect(const std::string& address, int port);
    // No callback follows.
    void socket_close();
    bool socket_active() const;

    std::string socket_receive(std::size_t capacity);
    bool socket_send(std::string_view data);
    void socket_update();

private:
    class_socket_callback& m_callback;
    std::shared_ptr<class_select_thread> m_worker;
};

}  // namespace hall
