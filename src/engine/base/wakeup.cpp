/*
 * Keeps one callback in an atomic; waking loads it once, then tests and calls that copy.
 */
#include "engine/base/wakeup.h"

#include <atomic>

namespace engine {

namespace {

std::atomic<void (*)()> g_wake = nullptr;

}  // namespace

void set_wakeup(void (*wake)()) { g_wake = wake; }

void wake_main_loop() {
    if (auto* wake = g_wake.load()) wake();
}

}  // namespace engine
