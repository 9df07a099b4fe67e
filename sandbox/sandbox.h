// The operator's side on loopback: all servers and web services over one ledger. See docs/sandbox.md.
#pragma once

#include <functional>
#include <memory>

#include "sandbox/base/certificates.h"
#include "sandbox/base/configuration.h"
#include "sandbox/base/faults.h"
#include "sandbox/base/packages.h"
#include "sandbox/base/packet_server.h"
#include "sandbox/base/signer.h"
#include "sandbox/base/web.h"
#include "sandbox/ledger/identities.h"
#include "sandbox/ledger/private_rooms.h"

namespace sandbox {

class PushServer;
class RoomServer;

struct Options {
    std::string build_folder;  // both folders end in "/"
    std::string data_folder;   // the ledger and the certificates; created if need be
    bool free_ports = true;
    int heartbeat_seconds = 0;  // 0: none, for a client whose clock is stepped by a test
    bool print_phone_codes = false;
    std::vector<std::string> package_folders;  // games of their own, each served as Packages::serve() says
};

// Everything is listening once the constructor returns.
class Sandbox {
public:
    explicit Sandbox(Options options);
    ~Sandbox();

    const Options& options() const { return m_options; }
    int port(Service service) const { return m_ports[service]; }
    const std::vector<int>& ports(Service service) const { return m_ports.all(service); }
    std::string web_url() const;        // "http://127.0.0.1:9080"
    std::string entry_host() const;     // "localhost:9443"
    std::string url(int url_id) const;  // the template in the URL table
    const Certificates& certificates() const { return m_certificates; }
    // The operator's key for packages, which the client's settings name.
    const Signer& signer() const { return m_signer; }

    // The operator's settings: the client's own, with the sandbox's entry host, certificate authority and package key.
    const Json::Value& settings() const { return m_settings; }
    const hall::cipher_settings& cipher() const { return m_cipher; }

    Ledger& ledger() { return m_ledger; }
    Identities& identities() { return m_identities; }
    PrivateRooms& private_rooms() { return m_private_rooms; }
    Packages& packages() { return m_packages; }
    Faults& faults() { return m_faults; }
    Web& web() { return m_web; }
    PushServer& push();
    RoomServer& rooms();

    const Configuration& config() const { return m_config; }
    void configure(const std::function<void(Configuration&)>& change);

    void stop(Service service) { m_servers.at(service)->stop(); }
    void start(Service service) { m_servers.at(service)->start(); }

    // server(Service::login).drop_connections(), or with the server's own class as the type.
    template <class Type = PacketServer>
    Type& server(Service service) {
        return dynamic_cast<Type&>(*m_servers.at(service));
    }
    // For a feature that brings a server of its own.
    void add_server(Service service, std::unique_ptr<Server> server);

private:
    void assemble();
    void shut_down();

    const Options m_options;
    const Ports m_ports;
    const Certificates m_certificates;
    const Signer m_signer;
    const Json::Value m_settings;
    const hall::cipher_settings m_cipher;
    Configuration m_config;
    Ledger m_ledger;
    Identities m_identities{m_ledger};
    PrivateRooms m_private_rooms{m_ledger};
    Packages m_packages;
    Faults m_faults;
    Web m_web;
    std::map<Service, std::unique_ptr<Server>> m_servers;
};

// `const Feature bank(install);` in a file of features/ has every sandbox call `install` before it starts listening:
// there the feature creates its tables and adds its services, packet handlers or server.
struct Feature {
    explicit Feature(void (*install)(Sandbox&));
};

}  // namespace sandbox
