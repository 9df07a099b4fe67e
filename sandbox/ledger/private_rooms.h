// The private rooms that players have paid for.
#pragma once

#include "sandbox/ledger/ledger.h"

namespace sandbox {

struct PrivateRoom {
    std::string code;  // six digits
    int owner = 0;
    int game_id = 0;
    int room_id = 0;     // the room of the game list that holds its table
    std::string name;    // of the game type
    std::string option;  // the play option's description
    int fund_id = 0;
    int cost = 0;
    int rounds = 0;
    int played = 0;
};

// Any thread.
class PrivateRooms {
public:
    explicit PrivateRooms(Ledger& ledger);

    // Charges the owner and gives the code; nothing when the owner cannot pay.
    std::optional<std::string> create(const PrivateRoom& room);
    std::optional<PrivateRoom> find(const std::string& code);
    std::vector<PrivateRoom> owned_by(int user_id);
    void count_round(const std::string& code);
    // The cost is returned when no round was played.
    void dismiss(const PrivateRoom& room);

private:
    Ledger& m_ledger;
};

}  // namespace sandbox
