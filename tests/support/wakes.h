// Counts the wakes that workers send the main loop, in place of a loop, for as long as it lives.
#pragma once

#include <atomic>

#include "engine/base/wakeup.h"
#include "support/scripted_server.h"

namespace test {

class Wakes {
public:
    Wakes() {
        count() = 0;
        engine::set_wakeup([] { ++count(); });
    }
    ~Wakes() { engine::set_wakeup(nullptr); }
    Wakes(const Wakes&) = delete;
    Wakes& operator=(const Wakes&) = delete;

    int taken() const { return count(); }
    // Waits, without pumping anything, for a wake after the first `seen`. False when none comes.
    bool come_after(int seen) const {
        return repeat_until([] {}, [&] { return count() > seen; });
    }

private:
    static std::atomic<int>& count() {
        static std::atomic<int> wakes = 0;
        return wakes;
    }
};

}  // namespace test
