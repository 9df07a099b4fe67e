// One connection attempt on a thread of its own: resolves, connects, then reads into a buffer that the owner empties.
#pragma once

#include <condition_variable>
#include <optional>
#include <string>
#include <string_view>

#include "core/net/thread.h"

struct addrinfo;

namespace hall {

class class_select_thread : public class_thread {
public:
    static constexpr std::size_t buffer_size = 4096;

    class_select_thread(std::string address, int port);
    ~class_select_thread() override;

    void terminate() override;

    // The connect result, once.
    std::optional<int> take_connect_code();
    // Set only when every byte that can still arrive is in the buffer, or the buffer is full.
    std::optional<int> get_close_code() const;
    bool get_connect_status() const;

    std::size_t waiting_bytes() const;
    // Takes at most `capacity` of the waiting bytes.
    std::string get_receive_buffer(std::size_t capacity);
    // Sends everything, on the calling thread. A failure becomes the close code.
    bool set_send_buffer(std::string_view data);

private:
    void run() override;
    int connect_to_host();
    int connect_to(const addrinfo& address);
    std::optional<int> receive_until_closed();
    bool wait_for_room();
    bool receive();
    bool wait_until_ready(int handle, short events) const;

    const std::string m_address;
    const int m_port;
    const int m_wake_handle;  // becomes readable when the owner lets go

    mutable class_thread_lock m_lock;
    std::condition_variable m_buffer_taken;
    int m_handle = -1;  // closed only by the destructor, so that a sender never meets a reused number
    std::string m_buffer;
    std::optional<int> m_connect_code;
    std::optional<int> m_close_code;
    bool m_connected = false;
};

}  // namespace hall
