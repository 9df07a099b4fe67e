/*
 * Serves the web routes over HTTP on the loopback address, or over TLS for the entry service. A
 * library thread pool calls serve(), which lets the fault rules hold, break, replace or delay a
 * request; otherwise answer() and handle() run the route's handler in a transaction. One flag,
 * m_stopping, ends the waits in serve(), so that stop() can join the listening thread.
 */
#include "sandbox/base/web_server.h"

#include <httplib.h>

#include <cstdio>

#include "sandbox/base/certificates.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

// Each held request keeps one.
constexpr int thread_count = 12;
// The body of a reply whose status has these hundreds is the address to go to.
constexpr int redirects = 3;
constexpr std::string_view signature_extension = ".sig";

void pause() { std::this_thread::sleep_for(std::chrono::microseconds(500)); }

Request read_request(const httplib::Request& incoming) {
    const auto mark = incoming.target.find('?');
    const auto query = mark == std::string::npos ? "" : incoming.target.substr(mark + 1);
    return {.method = incoming.method, .path = incoming.path, .query = split_query(query)};
}

// One byte is promised and the provider fails, so the library cuts the connection and the client
// sees a broken transfer, not an empty reply.
void break_off(httplib::Response& response) {
    response.set_content_provider(1, "application/octet-stream", [](auto, auto, auto&) { return false; });
}

// The provider runs after serve() has returned, so the flag that it holds by reference must
// outlive the response. It yields 64 KiB a call until the server stops or the client is gone.
void send_without_end(httplib::Response& response, const std::atomic<bool>& stopping) {
    response.set_chunked_content_provider("application/json", [&stopping](std::size_t, httplib::DataSink& sink) {
        static const std::string zeros(64 << 10, '0');
        return !stopping && sink.write(zeros.data(), zeros.size());
    });
}

}  // namespace

WebServer::WebServer(Sandbox& sandbox, Service service) : m_sandbox(sandbox), m_service(service) {}

WebServer::~WebServer() { WebServer::stop(); }

void WebServer::start() {
    if (m_http) return;
    if (m_service == Service::entry) {
        const auto& files = m_sandbox.certificates();
        m_http = std::make_unique<httplib::SSLServer>(files.server.c_str(), files.server_key.c_str());
    } else {
        m_http = std::make_unique<httplib::Server>();
    }

    const httplib::Server::Handler handler = [this](const auto& request, auto& response) { serve(request, response); };
    // The library's own reading of a body limits a form to 8 KB, and an upload that names no type counts as a form.
    const httplib::Server::HandlerWithContentReader with_body = [this](auto request, auto& response, const auto& read) {
        // The request is a copy, since the library's own is const and the body has to be gathered
        // into it.
        read([&](const char* bytes, std::size_t size) { return request.body.append(bytes, size), true; });
        serve(request, response);
    };
    m_http->Get(".*", handler).Post(".*", with_body).Put(".*", with_body);
    m_http->new_task_queue = [] { return new httplib::ThreadPool(thread_count); };
    // An idle connection would keep a thread, and make stop() wait.
    m_http->set_keep_alive_max_count(1).set_keep_alive_timeout(2).set_tcp_nodelay(true);

    int listener = -1;
    // bind_to_port() runs this callback. A port that Ports holds bound can be bound again only
    // because both sockets set this option and the holder never listens.
    m_http->set_socket_options([&listener](int socket) {
        const int yes = 1;
        setsockopt(listener = socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    if (!m_http->bind_to_port("127.0.0.1", m_sandbox.port(m_service))) {
        // start() returns at once while m_http is set, so a failed bind must clear it before
        // another try.
        m_http.reset();
        throw PortInUse("cannot listen on port " + std::to_string(m_sandbox.port(m_service)));
    }
    listen(listener, SOMAXCONN);  // the library's queue of five overflows when downloads start together

    m_stopping = false;
    // The wait for the loop to run matters: a stop() that came earlier would not end it, and
    // join() would hang.
    m_thread = std::thread([this] { m_http->listen_after_bind(); });
    while (!m_http->is_running()) pause();
}

void WebServer::stop() {
    if (!m_http) return;
    // The flag comes first: listening ends only after the pool's threads do, and they may be held
    // in serve().
    m_stopping = true;
    m_http->stop();
    m_thread.join();
    m_http.reset();
}

void WebServer::serve(const httplib::Request& incoming, httplib::Response& response) {
    auto request = read_request(incoming);
    request.body = incoming.body;
    if (const auto* route = m_sandbox.web().find(request.path)) request.url_id = route->url_id;

    const auto verdict = m_sandbox.faults().admit(request);
    while (verdict.must_wait() && !m_stopping) pause();
    if (m_stopping || verdict.fault(Fault::Kind::drop)) return break_off(response);
    if (verdict.fault(Fault::Kind::endless)) return send_without_end(response, m_stopping);

    auto reply = answer(request, verdict);
    if (verdict.fault(Fault::Kind::late)) {
        // By now any handler has run and its transaction has ended; only the reply is late.
        const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(verdict.lateness);
        while (std::chrono::steady_clock::now() < due && !m_stopping && !verdict.rule->cleared) pause();
    }
    if (reply.status / 100 == redirects) return response.set_redirect(reply.body, reply.status);
    response.status = reply.status;
    response.set_header("Content-Type", reply.type);
    response.body = std::move(reply.body);
}

WebReply WebServer::answer(const Request& request, const Faults::Verdict& verdict) {
    // Either fault replaces the handler, which then does not run; a refusal goes before a ready
    // reply.
    if (const auto* fault = verdict.fault(Fault::Kind::refuse)) return refused(fault->refusal);
    if (const auto* fault = verdict.fault(Fault::Kind::reply)) return fault->web_reply;
    auto reply = handle(request);
    if (reply.status != not_found().status || !request.path.ends_with(signature_extension)) return reply;

    // Whatever a service answers, such as a hall package, can be had with its signature.
    auto signed_request = request;
    // "/hall/a.zip.sig" becomes "/hall/a.zip", which is handled in a transaction of its own.
    signed_request.path.resize(request.path.size() - signature_extension.size());
    const auto content = handle(signed_request);
    return content.status == 200 ? file_reply(m_sandbox.signer().sign(content.body)) : content;
}

WebReply WebServer::handle(const Request& request) {
    const auto* route = m_sandbox.web().find(request.path);
    if (!route) return not_found();

    try {
        const Transaction transaction(m_sandbox.ledger());
        // A route "/bank" asked for "/bank/move" gets "/move" as the rest, and an empty string for
        // "/bank" itself. A throw ends the transaction before the catch blocks build a reply.
        return route->handler({request, m_sandbox, m_sandbox.ledger(), request.path.substr(route->path.size())});
    } catch (const Refusal& refusal) {
        return refused(refusal);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sandbox: %s: %s\n", route->path.c_str(), error.what());
        return {500, error.what(), "text/plain"};
    }
}

}  // namespace sandbox
