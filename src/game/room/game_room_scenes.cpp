// The room client: moving between the lobby, the playground and the game.
#include "core/protocol/game_push.h"
#include "core/store/global_data.h"
#include "engine/app/director.h"
#include "engine/base/text.h"
#include "game/room/game_room_impl.h"

namespace hall {
namespace {

// The old scene goes first: its end resets the script engine and gives up what the new one is about to take.
template <class Creator, class... Args>
void switch_scene(const Creator& create, Args... args) {
    auto& director = Director::instance();
    director.removeCurrScene();
    if (Scene* scene = create ? create(args...) : nullptr) director.appendScene(scene);
}

}  // namespace

void class_game_room_impl::close_room() {
    close_socket();
    m_user_id = 0;
    m_frame = nullptr;
    m_callback = nullptr;
    m_playground = nullptr;
    m_tables.clear();
    m_users.clear();
    m_relay.clear();
    m_reentries.reset();
    switch_scene(scenes.lobby);
}

void class_game_room_impl::close_game() {
    m_relay.clear();
    m_frame = nullptr;
    stand_up(true);
    start_playground();
    report_behavior(room_behavior::left_game_for_playground);
    // The connection went during the game, and no chair of this playground would answer.
    if (!m_socket.socket_active()) m_playground.call(&playground::on_enter_finish, room_result::connection_lost, "", 0);
}

bool class_game_room_impl::start_game_client() {
    const auto* own = own_user();
    if (!own || !own->has_table()) return false;

    get_share_global_data()->set_config_value("last_game_location", format("%d%d", m_room.game_id, m_room.room_id));
    m_callback = nullptr;
    m_playground = nullptr;
    switch_scene(scenes.game, m_game.id);
    return true;
}

void class_game_room_impl::report_behavior(int type) const {
    get_share_game_push()->push_user_behavior(type, m_room.game_id, m_room.room_id);
}

void class_game_room_impl::enter_game() {
    report_entry(room_result::seated);
    start_game_client();
}

void class_game_room_impl::start_playground() {
    m_callback = nullptr;
    if (!m_playground) {
        m_frame = nullptr;
        switch_scene(scenes.playground);
        m_relay.clear();
        report_behavior(room_behavior::entered_playground);
    }
    init_playground_table();
}

void class_game_room_impl::init_playground_table() {
    m_playground.call(&playground::set_table_sit, m_room.table_count, m_room.chair_count);
    m_playground.call(&playground::set_table_rule, m_rule);
    for (const auto& [id, user] : m_users) m_playground.call(&playground::on_player_enter, user);
    for (int i = 0; i < m_room.table_count && i < std::ssize(m_tables); ++i) {
        m_playground.call(&playground::on_table_status, i, m_tables[i].get_status(), m_tables[i].is_lock());
    }
}

}  // namespace hall
