/*
 * Records requests as they arrive and decides which planned fault, if any, strikes each one. Rules
 * stand newest first, and admit() takes the first that matches and has uses left. Its verdict
 * shares ownership of the rule, so clear() can release a waiting request through the `cleared`
 * flag even after the rule has left the list. must_wait() takes no lock and can be polled.
 */
#include "sandbox/base/faults.h"

#include <algorithm>
#include <chrono>

namespace sandbox {
namespace {

// The program may run for days.
constexpr std::size_t most_recorded = 20000;

std::int64_t milliseconds_now() {
    return std::chrono::steady_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
}

}  // namespace

Target Target::url(int id) {
    Target target("");
    target.url_id = id;
    return target;
}

bool Target::matches(const Request& request) const {
    if (every) return true;
    if (request.path.empty()) return request.packet.main == main && request.packet.sub == sub;
    if (url_id != 0) return request.url_id == url_id;
    // Every path starts with an empty one, so without the first test a packet target such as
    // {9000, 9011} would match every web request.
    return !path.empty() && request.path.starts_with(path);
}

void Faults::add(Target target, Fault fault, int times) {
    const std::lock_guard lock(m_mutex);
    if (fault.kind == Fault::Kind::late) m_chance.seed(fault.seed);
    m_rules.insert(m_rules.begin(), std::make_shared<Rule>(std::move(target), std::move(fault), times));
}

void Faults::clear(const Target& target) {
    const std::lock_guard lock(m_mutex);
    // Marks and removes in one step; only an equal target counts, not an overlapping one.
    std::erase_if(m_rules, [&](const auto& rule) { return rule->cleared = rule->target == target; });
}

void Faults::clear() {
    const std::lock_guard lock(m_mutex);
    for (const auto& rule : m_rules) rule->cleared = true;
    m_rules.clear();
}

std::vector<Request> Faults::received(const Target& target) const {
    const std::lock_guard lock(m_mutex);
    std::vector<Request> found;
    for (const auto& request : m_received) {
        if (target.matches(request)) found.push_back(request);
    }
    return found;
}

Faults::Verdict Faults::admit(const Request& request) {
    const std::lock_guard lock(m_mutex);
    if (m_received.size() == most_recorded) m_received.erase(m_received.begin(), m_received.end() - most_recorded / 2);
    m_received.push_back(request);
    for (const auto& rule : m_rules) {
        // A used-up rule lets older ones apply, but stays listed so that clear() can still release
        // what it holds.
        if (rule->times == 0 || !rule->target.matches(request)) continue;
        if (rule->times != always) --rule->times;
        const auto& fault = rule->fault;
        // The 1 makes the longest time possible: 10 to 30 gives a spread of 21, draws of 0 to 20
        // and a lateness of 10 to 30.
        const auto spread = static_cast<std::uint64_t>(std::max(0, fault.longest - fault.milliseconds)) + 1;
        const int lateness =
            fault.kind == Fault::Kind::late ? fault.milliseconds + static_cast<int>(m_chance() % spread) : 0;
        return {rule, milliseconds_now(), lateness};
    }
    return {};
}

bool Faults::Verdict::must_wait() const {
    if (!rule || rule->cleared) return false;
    if (fault(Fault::Kind::late)) return false;  // it waits after its handler
    return fault(Fault::Kind::hold) || rule->fault.until_cleared ||
           milliseconds_now() < arrival + rule->fault.milliseconds;
}

}  // namespace sandbox
