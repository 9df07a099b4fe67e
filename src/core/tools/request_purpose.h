// What the requests of one purpose share, whether they go to a web service or over a socket.
#pragma once

#include <cstdint>

namespace hall {

// What the player is told of a request that waits for another of its purpose.
inline constexpr auto request_under_way_text = "上一笔操作正在处理中，请稍候...";

// A purpose such as "buy a prop" or "reload the player's money". Its requests are numbered as they are sent, so that a
// reply which a later request's reply has overtaken can be told and dropped: an older reply never undoes a newer state.
// A request that spends or moves money or goods takes the purpose, and the next waits until it is answered or its
// deadline has passed: a second tap never pays twice.
//
// A purpose lives as long as the requests it numbers; the web call and the socket clients keep theirs for the process.
class request_purpose {
public:
    // 0 stands for no request.
    using number = std::uint64_t;

    // Numbers a request that may be out beside others of its purpose.
    number send() { return ++m_sent; }
    // Numbers a request that must be out alone; 0, and nothing changes, while another one holds the purpose.
    number take();
    bool is_taken() const { return m_holder != 0; }
    // The request has been answered, or waited for long enough: the purpose is free again, if this request held it.
    void release(number request);

    // A later request's reply has been applied already, so this one's is out of date.
    bool is_overtaken(number request) const { return request < m_applied; }
    // The request whose reply was applied last; 0 before any.
    number applied() const { return m_applied; }
    // The reply is being applied now; false, and nothing changes, when it is out of date.
    bool apply(number request);
    // For a reply that stands for the newest state when it arrives, such as a move of money that was confirmed: replies
    // to the requests sent before it are out of date from now on.
    void apply_now() { m_applied = ++m_sent; }

private:
    number m_sent = 0, m_applied = 0, m_holder = 0;
};

// An automatic retry's allowance: so many times, and then the player is told.
class retry_count {
public:
    explicit retry_count(int most) : m_most(most) {}

    // False once the allowance is spent.
    bool spend() { return m_used < m_most ? ++m_used, true : false; }
    // After a success: the next failure may be retried again.
    void reset() { m_used = 0; }
    int used() const { return m_used; }

private:
    int m_most;
    int m_used = 0;
};

}  // namespace hall
