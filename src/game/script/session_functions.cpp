// Script functions with which a game plays: its commands, its seat, and the users at its table.
#include "account/events/ui_activity.h"
#include "account/events/ui_luck_wheel.h"
#include "core/store/global_data.h"
#include "core/tools/json.h"
#include "game/frame/game_frame.h"
#include "game/script/script_functions.h"

namespace hall {

namespace {

using std::string;
using Frame = class_game_frame;

Frame* frame() { return get_share_global_data()->get_game_frame(); }

// Outside a game a command does nothing, and a question gets its `fallback`.
template <class Member, class... Args>
void tell(Member member, const Args&... args) {
    if (frame()) (frame()->*member)(args...);
}

template <class Result, class Member, class... Args>
Result ask(Result fallback, Member member, Args... args) {
    return frame() ? (frame()->*member)(args...) : fallback;
}

constexpr const tagUserData* nobody = nullptr;

string player_json(const tagUserData* user) {
    if (!user) return {};
    return json_value::object({{"face_id", user->face_id},
                               {"sex", user->sex},
                               {"member", user->member},
                               {"user_id", user->user_id},
                               {"group_id", user->group_id},
                               {"user_right", user->user_right},
                               {"master_right", user->master_right},
                               {"nickname", user->nickname},
                               {"gold", user->gold},
                               {"socre", user->score},
                               {"win_count", user->win_count},
                               {"lose_count", user->lose_count},
                               {"draw_count", user->draw_count},
                               {"flee_count", user->flee_count},
                               {"exp", user->experience},
                               {"table_id", user->table_id},
                               {"chair_id", user->chair_id},
                               {"delay", user->delay},
                               {"user_status", user->user_status},
                               {"game_time", user->game_time},
                               {"praise", user->praise},
                               {"charm", user->charm}})
        .styled();
}

string get_self_user_data() {
    if (const auto* seated = ask(nobody, &Frame::get_self_user_data)) return player_json(seated);
    const auto& own = get_share_global_data()->user_data;
    return json_value::object({{"face_id", own.face_id},
                               {"sex", own.face_sex},
                               {"member", own.vipid},
                               {"user_id", own.user_id},
                               {"user_right", own.user_right},
                               {"nickname", own.nickname},
                               {"gold", own.gold},
                               {"exp", own.exp},
                               {"pay", own.pay_count},
                               {"praise", own.praise},
                               {"charm", static_cast<std::int32_t>(own.charm)}})
        .styled();
}

string get_game_data() {
    const auto game = ask(struct_game_data{}, &Frame::get_game_data);
    return json_value::object({{"game_id", game.id}, {"game_name", game.name}}).styled();
}

string get_room_data() {
    const auto room = ask(struct_room_data{}, &Frame::get_room_data);
    return json_value::object({{"room_id", room.room_id},
                               {"room_name", room.room_name},
                               {"online_count", room.online_count},
                               {"address", room.address},
                               {"port", room.port},
                               {"game_id", room.game_id},
                               {"room_mode", room.room_mode},
                               {"room_kind", room.room_kind},
                               {"limit_mask", room.limit_mask},
                               {"min_score", room.min_score},
                               {"max_score", room.max_score},
                               {"min_gold", room.min_gold},
                               {"max_gold", room.max_gold},
                               {"min_charm", room.min_charm},
                               {"max_charm", room.max_charm},
                               {"rule", room.rule},
                               {"game_genre", room.game_genre},
                               {"table_count", room.table_count},
                               {"chair_count", room.chair_count},
                               {"game_version", room.game_version}})
        .styled();
}

void send_user_report(const string& json) {
    const auto given = json_value::parse(json);
    struct_report_unit report{.count = given["user_count"].i32(), .kind = given["report_kind"].i32()};
    for (std::size_t i = 0; i < report.user_ids.size(); ++i) report.user_ids[i] = given["user_id"][i].i32();
    tell(&Frame::send_user_report, report);
}

// Closes whichever host runs the calling package.
void close_game() {
    auto* store = get_share_global_data();
    if (store->get_activity_frame()) {
        store->clear_curr_resource_path();
        return UIActivity::ShowActivity(false, "");
    }
    if (store->get_luckwheel_frame()) {
        store->clear_curr_resource_path();
        return UILuckWheel::ShowUILuckWheel(false);
    }
    if (Layout* mini_game = store->get_mini_game_frame(); mini_game && !mini_game->hasLeftStage()) {
        store->clear_curr_resource_path();
        store->set_mini_game_frame(nullptr);
        return mini_game->removeFromParent();
    }
    tell(&Frame::close_game);
}

const NativeFunction functions[] = {
    {"send_data", [](int sub, const string& data) { tell(&Frame::send_data, sub, data); }},
    {"send_ready_data", [] { tell(&Frame::send_ready_data, string()); }},
    {"send_user_chat", [](const string& text) { tell(&Frame::send_user_chat, text); }},
    {"send_user_report", send_user_report},
    {"stand_up", [] { tell(&Frame::stand_up, false); }},
    {"sit_down", [] { tell(&Frame::sit_down); }},
    {"re_sit_down", [] { tell(&Frame::re_sit_down, false); }},
    {"re_enter_game", [] { tell(&Frame::re_enter_game); }},
    {"leave_game", [] { tell(&Frame::leave_game); }},
    {"close_game", close_game},
    {"is_look_mode", [] { return ask(false, &Frame::is_look_mode); }},
    {"is_allow_look", [] { return ask(false, &Frame::is_allow_look); }},
    {"switch_to_chair_id", [](int view) { return ask(-1, &Frame::switch_to_chair_id, view); }},
    {"switch_to_view_id", [](int chair) { return ask(-1, &Frame::switch_to_view_id, chair); }},
    {"pause_message", [] { return ask(-1, &Frame::pause_message); }},
    {"restore_message", [] { return ask(-1, &Frame::restore_message); }},
    {"get_self_chair_id", [] { return ask(-1, &Frame::get_self_chair_id); }},
    {"get_self_user_data", get_self_user_data},
    {"get_user_data", [](int chair) { return player_json(ask(nobody, &Frame::get_user_data, chair)); }},
    {"get_user_data_by_user_id", [](int id) { return player_json(ask(nobody, &Frame::get_user_data_by_user_id, id)); }},
    {"get_game_data", get_game_data},
    {"get_room_data", get_room_data},
    {"get_game_status", [] { return ask(-1, &Frame::get_game_status); }},
    {"set_game_status", [](int status) { tell(&Frame::set_game_status, status); }},
};

}  // namespace

script_functions session_functions() { return functions; }

}  // namespace hall
