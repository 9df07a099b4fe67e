// What a test can make go wrong, and the record of the requests that arrived.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

#include "sandbox/base/messages.h"

namespace sandbox {

// Which requests: {9000, 9011}, "/download/games/101/" (the start of a path), Target::url(30), or Target::all().
struct Target {
    Target(int main_command, int sub_command) : main(main_command), sub(sub_command) {}
    Target(const char* start) : path(start) {}
    Target(std::string start) : path(std::move(start)) {}
    static Target url(int id);
    // Every request to a web service or for a download.
    static Target web() { return {"/"}; }
    // Every request to any server: web, login, auxiliary, push and room.
    static Target all() {
        Target target("");
        target.every = true;
        return target;
    }

    bool matches(const Request& request) const;
    bool operator==(const Target&) const = default;

    int main = -1;
    int sub = -1;
    std::string path;
    int url_id = 0;
    bool every = false;
};

// What becomes of such a request. Only one that is held or delayed reaches its handler, afterwards; a held refusal,
// reply or drop applies once released.
struct Fault {
    enum class Kind { refuse, reply, drop, hold, delay, endless, late };

    // In the manner of the server that was asked.
    static Fault refuse(int code, std::string message) { return {Kind::refuse, {std::move(message), code}}; }
    static Fault reply(int status, std::string body = "") { return {Kind::reply, {}, {status, std::move(body)}}; }
    // With no packets, the request is never answered.
    static Fault reply(std::vector<Packet> packets) { return {Kind::reply, {}, {}, std::move(packets)}; }
    // Closes the connection; a web reply breaks off after its head.
    static Fault drop() { return {Kind::drop}; }
    // Until the fault is cleared. The later packets of the connection wait behind it.
    static Fault hold() { return {Kind::hold}; }
    static Fault delay(int milliseconds) { return {.kind = Kind::delay, .milliseconds = milliseconds}; }
    // A web reply of 200 whose body of zeros goes on until the client hangs up.
    static Fault endless() { return {Kind::endless}; }
    // Handled when it arrives, as ever, but answered only after a time drawn for each request between the two, so
    // that answers come late and overtake each other, and what a request did shows in the answers to others that
    // overtake it. The draws follow the seed. On a packet server, what the answer sends on the request's own
    // connection is held; what the connection sends later waits behind it, since a stream keeps its order, while
    // connections and web replies overtake one another.
    static Fault late(int shortest_milliseconds, int longest_milliseconds, std::uint64_t seed) {
        return {
            .kind = Kind::late, .milliseconds = shortest_milliseconds, .longest = longest_milliseconds, .seed = seed};
    }
    // This one, held until the fault is cleared and applied then, so that a test can see what comes before it.
    Fault held() const {
        auto fault = *this;
        fault.until_cleared = true;
        return fault;
    }

    Kind kind;
    Refusal refusal;
    WebReply web_reply;
    std::vector<Packet> packets;
    int milliseconds = 0;
    int longest = 0;
    std::uint64_t seed = 0;
    bool until_cleared = false;
};

// Any thread.
class Faults {
public:
    static constexpr int always = -1;

    // The newest fault that matches a request applies.
    void add(Target target, Fault fault, int times = always);
    // These also release what is held.
    void clear(const Target& target);
    void clear();

    // Oldest first, held ones included.
    std::vector<Request> received(const Target& target) const;
    int count(const Target& target) const { return static_cast<int>(received(target).size()); }

    // The rest is for the servers.
    struct Rule {
        Rule(Target target, Fault fault, int times)
            : target(std::move(target)), fault(std::move(fault)), times(times) {}

        Target target;
        Fault fault;
        int times;
        std::atomic<bool> cleared = false;
    };

    struct Verdict {
        std::shared_ptr<const Rule> rule;
        std::int64_t arrival = 0;  // milliseconds
        int lateness = 0;          // milliseconds, for a late answer

        bool must_wait() const;
        const Fault* fault(Fault::Kind kind) const { return rule && rule->fault.kind == kind ? &rule->fault : nullptr; }
    };

    Verdict admit(const Request& request);

private:
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Rule>> m_rules;
    std::vector<Request> m_received;
    std::mt19937_64 m_chance;
};

}  // namespace sandbox
