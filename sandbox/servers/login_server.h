// The login server: configuration archives, versions, masks and the six kinds of logon.
#pragma once

#include "sandbox/base/packet_server.h"
#include "sandbox/ledger/identities.h"

namespace sandbox {

// The record that opens every request to the login and auxiliary servers.
struct BaseRecord {
    explicit BaseRecord(packet_reader& payload);

    int area_id;
    int channel_id;
    int kind_id;
    int version;
    int package_id;
    std::string keyword;
};

class LoginServer : public PacketServer {
public:
    explicit LoginServer(Sandbox& sandbox) : PacketServer(sandbox, Service::login) {}

private:
    void on_packet(Connection& client, const Packet& packet) override;
    void refuse(Connection& client, const Packet& packet, const Refusal& refusal) override;

    void check_archives(Connection& client, const BaseRecord& base, packet_reader payload);
    void accept_logon(Connection& client, User user);

    User guest_logon(packet_reader payload);
    User account_logon(packet_reader payload);
    User phone_logon(packet_reader payload);
    User wechat_logon(packet_reader payload, bool code_is_last);
    User channel_logon(packet_reader payload);
    User bearer_of(Identity kind, const std::string& token, const User& newcomer);
    User register_identity(Identity kind, const std::string& name, const User& newcomer);
};

}  // namespace sandbox
