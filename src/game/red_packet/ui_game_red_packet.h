// The counter of a red-packet room: the rounds played, the time left, and the packet to tap once it is earned.
#pragma once

#include "core/hall.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"

namespace hall {

class UIGameRedPacket : public Layout {
public:
    // Made hidden on the game frame at first use. Null without a game frame.
    static UIGameRedPacket* Instance();
    static void ShowGameRedPacket();

    bool init() override;

    // While a packet waits to be taken, these three store their values without showing them.
    void update_redpacket_count(int played, int needed);
    void set_redpacket_time(int seconds);
    // Never moves the countdown up.
    void update_redpacket_time(int seconds);

    // The player has earned a packet. Untapped, it opens by itself.
    void setmoneyrain(int fen);
    // The time of a rain has come, with or without a packet for the player.
    void show_money();

private:
    void show_time();
    void on_second();
    void on_btn_redpacket();
    void take_packet();

    Widget *m_icon = nullptr, *m_shade = nullptr;
    Label *m_rounds = nullptr, *m_time = nullptr;
    std::int64_t m_seconds_left = 0;
    int m_fen = 0, m_played = 0, m_needed = 0;
    bool m_claimable = false;
};

}  // namespace hall
