/*
 * Sends web requests on a worker thread and answers them on the main thread, with one exchange for
 * each hop. The pending map owns an exchange, while a bare pointer to it travels through the
 * worker's waiting queue, libcurl's multi interface and the finished queue. dispatchReplies then
 * takes it out and either starts a new exchange for a redirect or calls the handlers. One mutex
 * guards both queues, and the main thread reads a response only after it has passed through the
 * finished one.
 */
#include "engine/io/http_client.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/shared.h"
#include "engine/base/wakeup.h"
#include "engine/io/curl_handle.h"
#include "engine/io/http_observer.h"

namespace engine {

namespace {

constexpr long default_connect_seconds = 30;
constexpr int most_redirects = 10;
constexpr long transfer_seconds = 60;
// Only an upper bound: a wakeup, socket activity or one of libcurl's own timers ends the wait
// sooner.
constexpr int idle_wait_milliseconds = 60'000;
// Replies are JSON texts and small files; a server that sends more than this is broken or hostile, and the body is
// kept in memory.
constexpr std::size_t largest_reply = 16 << 20;

// One request and its reply. The main thread owns it; the worker touches only the handle and the response.
class Exchange {
public:
    Exchange(HttpRequest request, const std::string& extra_ca_file, long connect_seconds, int hops)
        : m_request(std::move(request)), m_hops(hops) {
        m_request.on_reply = m_request.on_reply.retained();
        m_request.on_deadline = m_request.on_deadline.retained();
        if (m_request.deadline_seconds > 0) m_due = steady_seconds() + m_request.deadline_seconds;
        m_response.tag = m_request.tag;
        m_curl.setAddress(m_request.url, extra_ca_file);
        // Each hop is looked at on the main thread before it is taken.
        m_curl.set(CURLOPT_FOLLOWLOCATION, 0L);
        m_curl.set(CURLOPT_CONNECTTIMEOUT, connect_seconds);
        // Covers the whole hop, connecting included, so a connect limit above this has no effect.
        m_curl.set(CURLOPT_TIMEOUT, transfer_seconds);
        // Stops a transfer whose announced length is too large; receive() counts the bytes of
        // those that announce none.
        m_curl.set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(largest_reply));
        m_curl.set(CURLOPT_WRITEFUNCTION, &Exchange::receive);
        m_curl.set(CURLOPT_WRITEDATA, this);
        // Lets of() find the exchange from the handle in a libcurl message. This and the write
        // callback keep the object's address, so an exchange must not move once built.
        m_curl.set(CURLOPT_PRIVATE, this);
        setMethod(m_request.method);
        setHeaders(m_request.headers);
    }

    ~Exchange() { curl_slist_free_all(m_headers); }

    static Exchange& of(CURL* handle) {
        void* exchange = nullptr;
        curl_easy_getinfo(handle, CURLINFO_PRIVATE, &exchange);
        return *static_cast<Exchange*>(exchange);
    }

    CURL* handle() const { return m_curl.get(); }

    // Runs on the worker before the exchange is queued as finished. Without a response the status
    // stays 0 and counts as failed; 204 / 100 is 2 and succeeds. A transfer that breaks after its
    // headers keeps the status it received, but has not succeeded.
    void finish(CURLcode result) {
        long status = 0;
        curl_easy_getinfo(handle(), CURLINFO_RESPONSE_CODE, &status);
        m_response.status = static_cast<int>(status);
        m_response.succeeded = result == CURLE_OK && status / 100 == 2;
        // libcurl gives the absolute address even for a relative Location. The text belongs to the
        // handle, hence the copy.
        const char* location = nullptr;
        if (result == CURLE_OK && is_redirect(status) &&
            curl_easy_getinfo(handle(), CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location) {
            m_redirect = location;
        }
        // Either libcurl refused the announced length, or receive() took too little. Only the host
        // is logged, because the url may hold passwords.
        if (result == CURLE_FILESIZE_EXCEEDED || m_too_large) {
            log_info("web reply from %s broken off: more than %zu bytes", m_curl.host().c_str(), largest_reply);
            m_response.succeeded = false;
            m_response.body.clear();
        }
    }

    void reply() const {
        shared<HttpObserver>().on_reply(m_request, m_response);
        m_request.on_reply(m_response);
    }

    const HttpRequest& request() const { return m_request; }
    int hops() const { return m_hops; }
    int status() const { return m_response.status; }
    // Where the server sent the request, or empty.
    const std::string& redirect() const { return m_redirect; }
    std::string host() const { return m_curl.host(); }
    // Main thread.
    bool isOverdue(double now) const { return m_due && now >= *m_due; }
    // Clearing the due time makes isOverdue() false from then on, so an exchange gives its
    // deadline up once.
    Callback<> takeDeadline() {
        m_due.reset();
        return std::exchange(m_request.on_deadline, {});
    }

private:
    // Other 3xx statuses, such as 304, are delivered as replies.
    static bool is_redirect(long status) {
        return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    }

    // Taking less than was given ends the transfer.
    static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* context) {
        auto& exchange = *static_cast<Exchange*>(context);
        auto& body = exchange.m_response.body;
        // The body never grows past the limit, so the subtraction cannot wrap. With 16,777,000
        // bytes held, a piece of 216 still fits and one of 217 ends the transfer.
        if (count > largest_reply - body.size()) {
            exchange.m_too_large = true;
            return 0;
        }
        body.append(bytes, count);
        return count;
    }

    // CURLOPT_POSTFIELDS turns the request into a POST; a put then changes only the verb. libcurl
    // reads the body in place, so m_request.body must not change until the transfer ends. The
    // explicit size lets it contain zero bytes.
    void setMethod(HttpMethod method) {
        if (method == HttpMethod::get) return;
        m_curl.set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_request.body.size()));
        m_curl.set(CURLOPT_POSTFIELDS, m_request.body.data());
        if (method == HttpMethod::put) m_curl.set(CURLOPT_CUSTOMREQUEST, "PUT");
    }

    // The strings are copied into the list, but libcurl only points to the list, which therefore
    // lives as long as the exchange.
    void setHeaders(const std::vector<std::string>& headers) {
        for (const auto& header : headers) m_headers = curl_slist_append(m_headers, header.c_str());
        m_curl.set(CURLOPT_HTTPHEADER, m_headers);
    }

    HttpRequest m_request;
    HttpResponse m_response;
    curl_slist* m_headers = nullptr;
    bool m_too_large = false;  // the worker's, until the exchange is finished
    int m_hops;
    std::string m_redirect;
    std::optional<double> m_due;
    CurlHandle m_curl;
};

// Runs any number of exchanges side by side on one thread. Ending it abandons those under way.
class Worker {
public:
    // The flag is set before the wakeup, so the loop sees it once its poll returns. The exchanges
    // must outlive this destructor, since run() still detaches their handles before the join.
    ~Worker() {
        m_stopping = true;
        curl_multi_wakeup(m_multi);
        m_thread.join();
        curl_multi_cleanup(m_multi);
    }

    void start(Exchange* exchange) {
        const std::lock_guard lock(m_mutex);
        m_waiting.push_back(exchange);
        // A wakeup sent while the worker is not polling is remembered and ends its next poll at
        // once.
        curl_multi_wakeup(m_multi);
    }

    std::size_t finishedCount() {
        const std::lock_guard lock(m_mutex);
        return m_finished.size();
    }

    // Null when there is none.
    Exchange* takeFinished() {
        const std::lock_guard lock(m_mutex);
        if (m_finished.empty()) return nullptr;
        auto* exchange = m_finished.front();
        m_finished.pop_front();
        return exchange;
    }

private:
    void run() {
        while (!m_stopping) {
            admitWaiting();
            int running = 0;
            curl_multi_perform(m_multi, &running);
            collectFinished();
            curl_multi_poll(m_multi, nullptr, 0, idle_wait_milliseconds, nullptr);
        }
        for (auto* exchange : m_running) curl_multi_remove_handle(m_multi, exchange->handle());
    }

    // A handle that libcurl refuses skips finish() and goes straight to the finished queue. Its
    // response keeps the defaults, status 0 and not succeeded, so the request is still answered.
    void admitWaiting() {
        bool refused = false;
        {
            const std::lock_guard lock(m_mutex);
            for (auto* exchange : std::exchange(m_waiting, {})) {
                if (curl_multi_add_handle(m_multi, exchange->handle()) == CURLM_OK) {
                    m_running.push_back(exchange);
                } else {
                    m_finished.push_back(exchange);
                    refused = true;
                }
            }
        }
        if (refused) wake_main_loop();
    }

    void collectFinished() {
        int left = 0;
        while (const auto* message = curl_multi_info_read(m_multi, &left)) {
            auto& exchange = Exchange::of(message->easy_handle);
            // The result is read before the handle is removed, because removal invalidates the
            // message.
            exchange.finish(message->data.result);
            curl_multi_remove_handle(m_multi, exchange.handle());
            std::erase(m_running, &exchange);
            {
                const std::lock_guard lock(m_mutex);
                // The worker's last use of the exchange: from here the main thread may take and
                // destroy it.
                m_finished.push_back(&exchange);
            }
            wake_main_loop();
        }
    }

    CurlHandle m_library_user;  // keeps libcurl initialised between requests
    CURLM* m_multi = curl_multi_init();
    std::mutex m_mutex;  // guards the waiting and the finished
    std::deque<Exchange*> m_waiting, m_finished;
    // Touched by the worker thread alone, so it needs no lock.
    std::vector<Exchange*> m_running;
    std::atomic<bool> m_stopping = false;
    // Declared last: members are initialised in order, and the thread uses the others at once.
    std::thread m_thread{&Worker::run, this};
};

}  // namespace

struct HttpClient::State {
    std::string extra_ca_file;
    long connect_seconds = default_connect_seconds;
    std::function<bool(const std::string&)> redirect_rule;
    // Keyed by the exchange's own address, so that the bare pointer coming back from the worker
    // finds its owner.
    std::unordered_map<Exchange*, std::unique_ptr<Exchange>> pending;
    std::unique_ptr<Worker> worker;  // made by the first request

    void start(HttpRequest request, int hops) {
        if (!worker) worker = std::make_unique<Worker>();
        auto owner = std::make_unique<Exchange>(std::move(request), extra_ca_file, connect_seconds, hops);
        auto* exchange = owner.get();
        // Ownership is settled before the worker learns the pointer.
        pending.emplace(exchange, std::move(owner));
        worker->start(exchange);
    }

    // The request of the next hop, or nothing when the reply is the last.
    std::optional<HttpRequest> next_hop(const Exchange& exchange) const {
        const auto& target = exchange.redirect();
        const auto& request = exchange.request();
        // The first request has hop count 0, so counts 0 to 9 may lead on; a redirect met at 10 is
        // itself the reply.
        if (target.empty() || exchange.hops() >= most_redirects) return {};
        const auto from = web_origin(request.url), to = web_origin(target);
        // A reply to a verified request must come from a verified server.
        if (!from || !to || (from->scheme == "https" && to->scheme != "https")) return {};
        const auto& rule = request.may_redirect_to ? request.may_redirect_to : redirect_rule;
        if (rule && !rule(target)) {
            log_info("web request to %s not redirected to %s: not a host that it may go to", exchange.host().c_str(),
                     to->host.c_str());
            return {};
        }
        auto next = request;
        next.url = target;
        // After a post, 301, 302 and 303 make the next hop a get without a body; 307 and 308
        // repeat method and body.
        const auto status = exchange.status();
        // As browsers do: a form that was answered with "see other" is not sent again.
        if (next.method == HttpMethod::post && status != 307 && status != 308) {
            next.method = HttpMethod::get;
            next.body.clear();
        }
        return next;
    }
};

HttpClient& HttpClient::instance() { return shared<HttpClient>(); }

HttpClient::HttpClient() : m_state(std::make_unique<State>()) {}

// Outstanding requests are dropped without a reply. The worker ends first, since its thread uses
// the exchanges. Swapping the map out leaves an empty one for a send made during the destruction,
// and the worker which that send creates brings another round.
HttpClient::~HttpClient() {
    // A target that dies with its request may send another from its destructor.
    while (m_state->worker) {
        m_state->worker.reset();
        std::exchange(m_state->pending, {});
    }
}

void HttpClient::setExtraCaFile(const std::string& path) { m_state->extra_ca_file = path; }

const std::string& HttpClient::getExtraCaFile() const { return m_state->extra_ca_file; }

void HttpClient::setTimeoutForConnect(int seconds) { m_state->connect_seconds = seconds; }

void HttpClient::setRedirectRule(std::function<bool(const std::string& url)> rule) {
    m_state->redirect_rule = std::move(rule);
}

void HttpClient::send(HttpRequest request) { m_state->start(std::move(request), 0); }

void HttpClient::dispatchReplies() {
    // Something pending implies that a worker exists, so the loop below needs no null check.
    if (m_state->pending.empty()) return;
    // Counted first, so that a handler which retries a failing request cannot hold up the frame.
    for (auto left = m_state->worker->finishedCount(); left > 0; --left) {
        // The node leaves the map before the handler runs, so the request no longer counts as
        // pending but lives until the end of this round. A handler that itself calls
        // dispatchReplies may drain the queue; the null pointer then matches no key.
        const auto finished = m_state->pending.extract(m_state->worker->takeFinished());
        if (!finished) continue;
        if (auto next = m_state->next_hop(*finished.mapped())) {
            m_state->start(std::move(*next), finished.mapped()->hops() + 1);
        } else {
            finished.mapped()->reply();
        }
    }
    // Collected first: a request's handler may send another.
    std::vector<Callback<>> overdue;
    // Requests answered above have left the map, so a reply found in the same call as its deadline
    // wins.
    const double now = steady_seconds();
    for (auto& [exchange, owner] : m_state->pending) {
        if (exchange->isOverdue(now)) overdue.push_back(exchange->takeDeadline());
    }
    for (const auto& on_deadline : overdue) on_deadline();
}

std::size_t HttpClient::pendingCount() const { return m_state->pending.size(); }

}  // namespace engine
