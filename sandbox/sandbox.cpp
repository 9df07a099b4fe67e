#include "sandbox/sandbox.h"

#include "core/store/operator_settings.h"
#include "sandbox/base/web_server.h"
#include "sandbox/rooms/room_server.h"
#include "sandbox/servers/auxiliary_server.h"
#include "sandbox/servers/login_server.h"
#include "sandbox/servers/push_server.h"

namespace sandbox {
namespace {

std::vector<void (*)(Sandbox&)>& installers() {
    static std::vector<void (*)(Sandbox&)> all;
    return all;
}

std::string source_folder(const Options& options) { return options.build_folder + SANDBOX_SOURCE_FROM_BUILD "/"; }

Json::Value read_settings(const Sandbox& sandbox) {
    auto settings = read_json_file(sandbox.options().build_folder + "resources/operator.json");
    settings["entry_host"] = sandbox.entry_host();
    settings["ca_file"] = sandbox.certificates().authority;
    settings["package_key"] = sandbox.signer().public_key();
    // Those of the activity and the luck wheel; the sample game asks for none.
    settings["game_services"] = Json::Value(Json::arrayValue);
    settings["game_services"].append(sandbox.web_url() + "/event/");
    return settings;
}

hall::cipher_settings cipher_of(const Json::Value& settings) {
    hall::operator_settings parsed;
    const auto error = hall::parse_operator_settings(to_text(settings), parsed);
    if (!error.empty()) throw std::runtime_error(error);
    return parsed.cipher;
}

}  // namespace

Feature::Feature(void (*install)(Sandbox&)) { installers().push_back(install); }

Sandbox::Sandbox(Options options)
    : m_options(std::move(options)),
      m_ports(m_options.free_ports),
      m_certificates(prepare_certificates(m_options.data_folder)),
      m_signer(source_folder(m_options) + "config/package_key.pem"),
      m_settings(read_settings(*this)),
      m_cipher(cipher_of(m_settings)),
      m_config(Configuration::load(source_folder(m_options) + "config/", web_url(), ports(Service::room))),
      m_ledger(m_options.data_folder + "ledger.db"),
      m_packages(*this, {source_folder(m_options) + "packages/", m_options.build_folder + "packages/"}) {
    try {
        assemble();
        for (const auto& [service, server] : m_servers) server->start();
    } catch (...) {
        shut_down();
        throw;
    }
}

Sandbox::~Sandbox() { shut_down(); }

void Sandbox::assemble() {
    const Transaction transaction(m_ledger);
    add_server(Service::login, std::make_unique<LoginServer>(*this));
    add_server(Service::auxiliary, std::make_unique<AuxiliaryServer>(*this));
    add_server(Service::push, std::make_unique<PushServer>(*this));
    add_server(Service::room, std::make_unique<RoomServer>(*this));
    add_server(Service::web, std::make_unique<WebServer>(*this, Service::web));
    add_server(Service::entry, std::make_unique<WebServer>(*this, Service::entry));
    for (const auto install : installers()) install(*this);

    m_config.common["http_address"] = m_web.url_table(web_url());
    m_config.common["pushservices"].append(object({{"address", "127.0.0.1"}, {"port", port(Service::push)}}));
    for (const auto& folder : m_options.package_folders) m_packages.serve(folder);
}

// Handlers reach from one server into another, so all are silent before the first is destroyed.
void Sandbox::shut_down() {
    for (const auto& [service, server] : m_servers) server->shut_down();
}

std::string Sandbox::web_url() const { return "http://127.0.0.1:" + std::to_string(port(Service::web)); }
std::string Sandbox::entry_host() const { return "localhost:" + std::to_string(port(Service::entry)); }

std::string Sandbox::url(int url_id) const {
    return find_in(m_config.common["http_address"], "id", url_id)["address"].asString();
}

PushServer& Sandbox::push() { return server<PushServer>(Service::push); }

RoomServer& Sandbox::rooms() { return server<RoomServer>(Service::room); }

void Sandbox::configure(const std::function<void(Configuration&)>& change) {
    const Transaction transaction(m_ledger);
    change(m_config);
}

void Sandbox::add_server(Service service, std::unique_ptr<Server> server) { m_servers[service] = std::move(server); }

}  // namespace sandbox
