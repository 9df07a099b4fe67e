// A worker that nobody waits for.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace hall {

using class_thread_lock = std::mutex;
using class_self_thread_lock = std::lock_guard<class_thread_lock>;

// A name lookup cannot be interrupted, so the thread is never joined. It shares ownership of its object instead: the
// owner may let go at any time, and whoever is last frees it. run() must touch nothing but its own object.
class class_thread : public std::enable_shared_from_this<class_thread> {
public:
    virtual ~class_thread() = default;

    // False when it is running already or no thread can be had.
    bool start();
    // Asks run() to return.
    virtual void terminate() { m_wait_exit = true; }

protected:
    virtual void run() = 0;
    bool is_wait_exit() const { return m_wait_exit; }

private:
    std::atomic<bool> m_running = false;
    std::atomic<bool> m_wait_exit = false;
};

}  // namespace hall
