// Red-packet rooms: every hand costs the room's tax, and enough hands within its time earn a packet.

#include "core/tools/tools.h"
#include "sandbox/base/tools.h"
#include "sandbox/rooms/room_server.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

constexpr Command tell_state{room_main::user, room_user::red_packet_state};
constexpr Command tell_packet{room_main::user, room_user::red_packet_received};
constexpr Command tell_progress{room_main::frame, room_frame::red_packet_progress};

// Time for the counter to show the last hand.
constexpr int award_milliseconds = 500;

int rule_of(const Room& room, const char* name, int fallback) {
    return hall::class_tools::get_rule_value(room.config()["rule"].asString(), name, fallback);
}

// One player's attempts at a room's packets. The count goes on while the player is away, until its time is up.
class Counter {
public:
    Counter(Room& room, int user_id) : m_room(room), m_user_id(user_id) {}

    // A state with no time passed would announce a rain.
    void show() {
        if (!m_timer) start();
        send(tell_state, state(std::max<std::int64_t>(now() - m_started, 1)).u32(0));
    }

    void count_hand() {
        if (!m_timer) start();
        ++m_played;
        send(tell_progress, state(now() - m_started));
        if (m_played == hands_needed()) finish_after(award_milliseconds);
    }

private:
    int hands_needed() const { return rule_of(m_room, "packet_hands", 3); }
    int seconds_allowed() const { return rule_of(m_room, "packet_seconds", 300); }

    packet_writer state(std::int64_t seconds_passed) const {
        return packet_writer()
            .u32(m_user_id)
            .u32(m_played)
            .u32(hands_needed())
            .u32(seconds_passed)
            .u32(seconds_allowed());
    }

    void send(Command command, std::string_view payload) const {
        if (const auto* player = m_room.find(m_user_id)) player->send(command, payload);
    }

    void start() {
        m_played = 0;
        m_started = now();
        finish_after(seconds_allowed() * 1000);
    }

    void finish_after(int milliseconds) {
        m_timer = m_room.server().after(milliseconds, [this] { finish(); });
    }

    void finish() {
        if (m_played >= hands_needed()) award_packet();
        if (!m_room.find(m_user_id)) return m_timer.reset();
        start();
        send(tell_state, state(0).u32(0));
    }

    void award_packet() {
        const auto& amounts = m_room.red_packet_config()["red"];
        if (amounts.empty()) return;
        const int fen = amounts[static_cast<int>(random_below(amounts.size()))].asInt();
        m_room.sandbox().ledger().update(m_user_id, [fen](User& user) { user.red_packet += fen; });
        send(tell_packet, packet_writer().u32(m_user_id).i32(fen));
    }

    Room& m_room;
    const int m_user_id;
    int m_played = 0;
    std::int64_t m_started = 0;
    Timer m_timer;
};

void charge_tax(Table& table) {
    auto& room = table.room();
    if (!room.is_red_packet()) return;
    for (const auto* member : table.members()) {
        room.sandbox().ledger().add(member->user_id, beans_fund, -room.red_packet_config()["tax"].asInt());
        room.server().announce_score(member->user_id);
    }
}

void install(Sandbox& sandbox) {
    const auto counters = std::make_shared<std::map<std::pair<const Room*, int>, Counter>>();
    const auto counter_of = [counters](Member& player) -> Counter& {
        return counters->try_emplace({&player.room, player.user_id}, player.room, player.user_id).first->second;
    };

    auto& events = sandbox.rooms().events;
    events.hand_started += charge_tax;
    events.game_opened += [counter_of](Member& player) {
        if (player.room.is_red_packet()) counter_of(player).show();
    };
    events.hand_ended += [counter_of](Table& table, const Outcomes&) {
        if (!table.room().is_red_packet()) return;
        for (auto* player : table.players()) counter_of(*player).count_hand();
    };
}

const Feature feature(install);

}  // namespace
}  // namespace sandbox
