// The auxiliary server: creates, finds, lists and dismisses private rooms.
#pragma once

#include "sandbox/base/packet_server.h"
#include "sandbox/ledger/private_rooms.h"

namespace sandbox {

class AuxiliaryServer : public PacketServer {
public:
    explicit AuxiliaryServer(Sandbox& sandbox) : PacketServer(sandbox, Service::auxiliary) {}

private:
    void on_packet(Connection& client, const Packet& packet) override;
    void refuse(Connection& client, const Packet& packet, const Refusal& refusal) override;

    // Each gives the payload of its answer.
    packet_writer create(packet_reader payload);
    packet_writer dismiss(packet_reader payload);
    packet_writer find(packet_reader payload);
    packet_writer list(packet_reader payload);

    int read_user(packet_reader& payload);
    PrivateRoom read_room(packet_reader& payload);
};

}  // namespace sandbox
