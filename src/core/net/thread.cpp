#include "core/net/thread.h"

#include <system_error>
#include <thread>

namespace hall {

bool class_thread::start() {
    if (m_running.exchange(true)) return false;
    m_wait_exit = false;
    try {
        std::thread([self = shared_from_this()] {
            self->run();
            self->m_running = false;
        }).detach();
        return true;
    } catch (const std::system_error&) {
        m_running = false;
        return false;
    }
}

}  // namespace hall
