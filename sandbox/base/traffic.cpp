/*
 * Holds one watcher for the whole process; the lock stays held while it runs, so the watcher
 * itself must call neither function.
 */
#include "sandbox/base/traffic.h"

#include <mutex>

namespace sandbox {
namespace {

std::mutex mutex;
TrafficWatcher current_watcher;

}  // namespace

void watch_traffic(TrafficWatcher watcher) {
    const std::lock_guard lock(mutex);
    current_watcher = std::move(watcher);
}

void report_traffic(Service service, Traffic traffic, const Packet& packet) {
    const std::lock_guard lock(mutex);
    if (current_watcher) current_watcher(service, traffic, packet);
}

}  // namespace sandbox
