#include "game/room/relay_queue.h"

#include <utility>

#include "engine/base/log.h"

namespace hall {

void relay_queue::send_data_to_client(CMD_Command id, std::string_view payload) {
    constexpr std::size_t longest_payload = 2048;
    if (payload.size() > longest_payload) return;
    // A game pauses the queue for the length of an animation, in which a few messages arrive. A server that sends
    // without end to a paused game would otherwise fill the memory.
    if (m_queue.size() >= most_queued) {
        if (!std::exchange(m_overflowing, true)) log_info("游戏消息过多(%zu)，之后的消息已丢弃", most_queued);
        return;
    }
    m_overflowing = false;

    if (m_free.empty()) m_free.emplace_back();
    m_free.front().id = id;
    m_free.front().payload = payload;
    m_queue.splice(m_queue.end(), m_free, m_free.begin());
}

void relay_queue::deliver_to(const listener<class_game_frame_callback>& frame) {
    if (m_pauses > 0 || !frame || m_queue.empty()) return;

    // In neither list during the call, so that nothing the frame does can reuse it.
    std::list<struct_frame_message> taken;
    taken.splice(taken.end(), m_queue, m_queue.begin());
    frame.call(&class_game_frame_callback::on_channel_message, taken.front().id, packet_reader(taken.front().payload));
    m_free.splice(m_free.end(), taken);
}

}  // namespace hall
