// Carries out the commands, "verb:arguments", that notices, tasks, chat lines, scripts and the lobby's own lists post.
#pragma once

#include <string>

#include "core/hall.h"

namespace hall {

class layer_room;
class room_entry;

// Asks the lobby, if it is the running scene.
void post_task_command(const std::string& command);

class command_bus {
public:
    command_bus(layer_room& lobby, room_entry& entry) : m_lobby(lobby), m_entry(entry) {}

    // A command that is malformed, unknown or switched off does nothing.
    void run(const std::string& task_command);

private:
    void enter(int target);
    void enter_private_room(const std::string& arguments);
    void enter_red_packet_room(int target);
    void show(int target);

    layer_room& m_lobby;
    room_entry& m_entry;
};

}  // namespace hall
