// A player or a bot in a room.
#pragma once

#include <string>

#include "sandbox/base/packet_server.h"
#include "sandbox/rooms/protocol.h"

namespace sandbox {

class Room;
class Table;

struct Member {
    Room& room;
    const int user_id;
    const bool bot = false;
    Connection* connection = nullptr;  // none for a bot, or while the seat is being kept
    std::string private_code;          // of the private room that was asked for at the logon

    Status status = Status::standing;
    Table* table = nullptr;
    int chair = no_seat;

    bool in_hand() const { return status == Status::playing || status == Status::offline; }
    int table_id() const;

    void send(Command command, std::string_view payload = {}) const;
    // Shown in the hint banner during a game.
    void hint(const std::string& text) const;

    // The payloads that describe this member to a client.
    packet_writer user_record() const;
    packet_writer status_record() const;
    packet_writer score_record() const;
};

}  // namespace sandbox
