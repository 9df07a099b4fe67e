// Carries the web services: over HTTP on the web port, over HTTPS on the entry port.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "sandbox/base/faults.h"
#include "sandbox/base/ports.h"
#include "sandbox/base/server.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace sandbox {

class Sandbox;

class WebServer : public Server {
public:
    WebServer(Sandbox& sandbox, Service service);
    ~WebServer() override;

    void start() override;
    void stop() override;

private:
    void serve(const httplib::Request& incoming, httplib::Response& response);
    WebReply answer(const Request& request, const Faults::Verdict& verdict);
    WebReply handle(const Request& request);

    Sandbox& m_sandbox;
    const Service m_service;
    std::unique_ptr<httplib::Server> m_http;
    std::thread m_thread;
    std::atomic<bool> m_stopping = false;
};

}  // namespace sandbox
