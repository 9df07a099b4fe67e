// A second player in one of the sandbox's rooms. Destroying it drops its connection.
#pragma once

#include "sandbox/rooms/protocol.h"
#include "support/remote_player.h"

namespace test {

// Its calls block until the server has answered.
class RoomVisitor {
public:
    // Logs on to the hall, unless the user has a session already, and asks to enter the room.
    RoomVisitor(sandbox::Sandbox& sandbox, int user_id, int game_id, int room_id, const std::string& private_code = "");

    // The code with which the room refused the logon; 0 when it did not.
    int refusal() const { return m_refusal; }
    int table() const { return m_table; }
    int chair() const { return m_chair; }

    // Gives the text of the refusal, in UTF-8; empty when the player sits. Without a chair, the room picks one: next to
    // another player if it can, in place of a bot if need be.
    std::string sit_down(int table = sandbox::no_seat, int chair = sandbox::no_seat);
    void stand_up();
    void get_ready() { send(sandbox::ask::ready); }
    void say(const std::string& text);

    // Gives the hand as this player sees it.
    std::string wait_for_turn();
    // Stands at its turn, and gives what the hand won or lost it.
    int play_out_hand();

    void send(sandbox::Command command, std::string_view payload = {});
    // Skips other packets; throws when that one does not come.
    std::string wait_for(sandbox::Command command);
    void wait_for_status(int user_id, sandbox::Status status);

private:
    hall::packet wait_for_any(std::initializer_list<sandbox::Command> commands);

    const int m_user_id;
    RemoteConnection m_connection;
    int m_refusal = 0;
    int m_table = sandbox::no_seat, m_chair = sandbox::no_seat;
};

}  // namespace test
