// Holds what the game frame must learn, first in, first out, until it listens and is not paused.
#pragma once

#include <list>

#include "core/net/listener.h"
#include "game/room/room_callbacks.h"

namespace hall {

class relay_queue {
public:
    static constexpr std::size_t most_queued = 4096;

    // One that is too long is dropped, and so is one that finds the queue full; that is logged once until it drains.
    void send_data_to_client(CMD_Command id, std::string_view payload = {});
    // At most one message. The frame may clear the queue and add to it meanwhile.
    void deliver_to(const listener<class_game_frame_callback>& frame);
    void clear() { m_free.splice(m_free.end(), m_queue); }

    int pause() { return ++m_pauses; }
    int restore() { return m_pauses > 0 ? --m_pauses : 0; }
    void forget_pauses() { m_pauses = 0; }

private:
    struct struct_frame_message {
        CMD_Command id;
        std::string payload;
    };

    // Messages move between the two with their buffers, so a running game stops allocating.
    std::list<struct_frame_message> m_queue, m_free;
    int m_pauses = 0;
    bool m_overflowing = false;
};

}  // namespace hall
