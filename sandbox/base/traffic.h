// Lets a test hear of every packet of this process's servers, and of each connection's end.
#pragma once

#include <functional>

#include "sandbox/base/messages.h"
#include "sandbox/base/ports.h"

namespace sandbox {

enum class Traffic { received, sent, closed };
using TrafficWatcher = std::function<void(Service, Traffic, const Packet&)>;

// Any thread. The watcher runs on those of the servers, one call at a time; an empty one ends the watching.
void watch_traffic(TrafficWatcher watcher);
void report_traffic(Service service, Traffic traffic, const Packet& packet = {});

}  // namespace sandbox
