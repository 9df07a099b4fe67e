// The commands of the login, auxiliary, push and room servers.
#include "core/protocol/game_auxi.h"
#include "core/protocol/game_lobby.h"
#include "core/protocol/game_push.h"
#include "core/store/global_data.h"
#include "game/chat/voice_message.h"
#include "game/room/game_room.h"
#include "journey/faults/mutation_cases.h"
#include "lobby/entry/command_bus.h"
#include "sandbox/base/tools.h"

namespace test {
namespace {

using namespace hall;
namespace ask = sandbox::ask;

constexpr int login = 9000, auxiliary = 10000, push = 8000;
constexpr int game_id = 101, first_room = 101, private_room = 501;

Kinds commands(Service service, std::initializer_list<std::pair<int, std::vector<int>>> list) {
    Kinds kinds;
    for (const auto& [main, subs] : list) {
        for (const int sub : subs) kinds.push_back(packet_kind(service, main, sub));
    }
    return kinds;
}

bool is_in(int scene) {
    return get_share_global_data()->get_curr_scene() == scene && !Director::instance().isSceneChangePending();
}

void ignore(MutationStage& stage, int main, int sub) {
    stage.sandbox.faults().add({main, sub}, Fault::reply(std::vector<sandbox::Packet>()));
}

void wait_for(MutationStage& stage, Service service, int main, int sub) {
    ASSERT_TRUE(stage.has_samples_of({packet_kind(service, main, sub)}));
}

void send(sandbox::Command command, std::string_view payload = {}) {
    get_share_game_room()->send_data_to_server(command.main, command.sub, payload);
}

void refuse_once(MutationStage& stage, sandbox::Command command, int code) {
    stage.sandbox.faults().add({command.main, command.sub}, Fault::refuse(code, "现在不行"), 1);
}

void at_logon(MutationStage& stage) {
    RemoteConnection stranger(stage.sandbox, Service::login);
    stranger.send(login, 9011);
    stranger.wait_for(login, 9302);
    ASSERT_TRUE(stage.enters_lobby());
    const auto groups = sandbox::object({{"game", stage.sandbox.config().hall["game"]}});
    stage.add_sample(Service::login, {login, 9205, sandbox::to_text(groups) + '\0'});

    for (int sub = 9001; sub <= 9016; ++sub) ignore(stage, login, sub);
    stage.attack_through(
        Service::login, [] { return is_in(scene_id::logon); },
        [&stage] {
            if (is_in(scene_id::logon)) return void(get_share_game_lobby()->send_lobby_by_files());
            stage.store().channel_change_account();
        });
}

void in_private_room_popup(MutationStage& stage) {
    const auto code = *stage.sandbox.private_rooms().create(
        {.owner = ann_id, .game_id = game_id, .room_id = private_room, .name = "经典玩法", .rounds = 1});
    ASSERT_TRUE(stage.enters_lobby());
    taps(stage, {"logo_101.png", "room_list_button4.png", "btn_sure_create.png"});
    wait_for(stage, Service::auxiliary, auxiliary, 10011);
    taps(stage, {"稍后再说"});
    auto* client = get_share_game_auxi();
    client->select_private_room();
    wait_for(stage, Service::auxiliary, auxiliary, 10017);
    client->enter_private_room(code);
    wait_for(stage, Service::auxiliary, auxiliary, 10015);
    client->dismiss_private_room(code);
    wait_for(stage, Service::auxiliary, auxiliary, 10013);
    for (int sub = 10001; sub <= 10004; ++sub) {
        refuse_once(stage, {auxiliary, sub}, 2);
        RemoteConnection stranger(stage.sandbox, Service::auxiliary);
        stranger.send(auxiliary, sub);
        stranger.receive();
        ignore(stage, auxiliary, sub);
    }
    stage.attack_through(
        Service::auxiliary, [] { return is_in(scene_id::lobby); },
        [client] {
            if (!is_in(scene_id::lobby)) get_share_game_room()->close_room();
            client->select_private_room();
        });
}

void hear_announcements(MutationStage& stage) {
    auto& server = stage.sandbox.push();
    ASSERT_TRUE(stage.player.waits_until([&] { return server.is_online(ann_id); }));
    server.send_notice(ann_id, "今晚开启<color value=0xffe03020>双倍金币");
    server.send_bugle(ann_id, bob_id, "[阿波]说:三缺一");
    for (const auto& guide : stage.sandbox.config().common["guide_actions"]) {
        server.send_action(ann_id, sandbox::to_text(guide["action"]));
    }
    stage.attack_through(
        Service::push, [] { return true; }, [] {});
}

void in_friend_chat(MutationStage& stage) {
    ASSERT_TRUE(stage.enters_lobby());
    taps(stage, {"dh_dt_xiaodonghua.ExportJson", "小雨"});
    stage.player.type("请输入需要发送的内容", "来了");
    taps(stage, {"btn_send.png"});
    auto* client = get_share_game_push();
    client->push_friend_status();
    client->push_friend_apply(bob_id, "你好", 0);
    client->push_friend_agree(tester_id, 1);
    client->push_friend_delete(stage.store().friend_cache.back().userid);
    stage.attack_through(
        Service::push, [] { return true; }, [] {});
}

void in_lobby(MutationStage& stage) {
    ASSERT_TRUE(stage.enters_lobby());
    taps(stage, {"bugle_pen.png"});
    hear_announcements(stage);
}

// What only the servers of other games send.
void add_room_samples(MutationStage& stage) {
    const auto text = sandbox::to_gbk("系统消息") + '\0';
    const auto add = [&stage](int main, int sub, const packet_writer& payload) {
        stage.add_sample(Service::room, {main, sub, payload.data()});
    };
    for (const int flags : {room_system::as_hint, room_system::as_dialog, room_system::as_barrage}) {
        add(room_main::system, room_system::message, packet_writer().u16(flags).u16(text.size()).bytes(text));
    }
    add(room_main::user, room_user::member, packet_writer().u32(ann_id).u32(2));
    add(room_main::user, room_user::props,
        packet_writer().bytes(R"({"userid":100002,"prop":[{"id":1004,"cnt":2}],"status":[{"id":1007,"time":9}]})"));
    add(room_main::frame, room_frame::system_message, packet_writer().u16(1).u16(text.size()).bytes(text));
    add(room_main::frame, room_frame::hint, packet_writer().zeros(4).bytes(text));
}

// The scene that the player is in now is the one to come back to.
void stay_in_room(MutationStage& stage) {
    auto* room = get_share_game_room();
    const int scene = stage.store().get_curr_scene();
    add_room_samples(stage);
    stage.attack_through(
        Service::room, [scene] { return is_in(scene); },
        [&stage, room, game = room->get_game_data(), place = room->get_room_data()] {
            room->close_room();
            stage.hurries_until([&] { return stage.connections(Service::room) == stage.bob.has_value(); });
            room->init_game_room(game, place);
        });
}

void sit_with_bob(MutationStage& stage) {
    ASSERT_TRUE(stage.enters_lobby());
    ASSERT_TRUE(stage.takes_seat());
    stage.bob.emplace(stage.sandbox, bob_id, game_id, first_room);
    ASSERT_EQ(stage.bob->sit_down(), "");
    ASSERT_TRUE(stage.player.waits_for("阿波"));
}

void refuse_a_logon(MutationStage& stage) {
    refuse_once(stage, ask::logon, 1);
    const RoomVisitor refused(stage.sandbox, bob_id, game_id, first_room);
}

void entering_a_room(MutationStage& stage) {
    ASSERT_TRUE(stage.enters_lobby());
    ASSERT_TRUE(stage.takes_seat());
    ASSERT_TRUE(stage.starts_hand() && stage.finishes_hand());
    get_share_game_room()->close_room();
    refuse_a_logon(stage);
    refuse_once(stage, ask::sit_down, sandbox::remedy::shop);
    RoomVisitor(stage.sandbox, bob_id, game_id, first_room).sit_down();

    ignore(stage, ask::logon.main, ask::logon.sub);
    ignore(stage, ask::sit_down.main, ask::sit_down.sub);
    stage.attack_through(
        Service::room, [] { return is_in(scene_id::lobby); },
        [&stage] {
            if (!is_in(scene_id::lobby)) get_share_game_room()->close_room();
            stage.hurries_until([] { return is_in(scene_id::lobby); });
            stage.store().user_data.gold = 50'000;
            post_task_command("enter:101100");
        });
}

void in_playground(MutationStage& stage) {
    for (const int id : {ann_id, bob_id})
        stage.sandbox.ledger().update(id, [](sandbox::User& user) { user.gold = 215'000; });
    ASSERT_TRUE(stage.enters_lobby());
    taps(stage, {"logo_101.png", "高手对战场", "立即下载", "立即升级"});
    ASSERT_TRUE(stage.player.waits_for("ui_chair_sit_down.png"));
    auto* room = get_share_game_room();
    stage.bob.emplace(stage.sandbox, bob_id, game_id, room->get_room_data().room_id);
    refuse_once(stage, ask::sit_down, sandbox::remedy::bank);
    room->sit_down(0, 0);
    taps(stage, {"ui_bank/btn_add.png", "btn_bank_save.png"});
    // A transfer is out alone: the refused one goes once the save is confirmed.
    ASSERT_TRUE(stage.player.waits_for("btn_bank_close.png"));
    ASSERT_TRUE(room->access_gold(1, -1));
    ASSERT_EQ(stage.bob->sit_down(), "");
    stage.bob->get_ready();
    stage.reconnects_now_and_then = true;
    stay_in_room(stage);
}

void at_table(MutationStage& stage) {
    ASSERT_TRUE(stage.enters_lobby());
    ASSERT_TRUE(stage.takes_seat());
    ASSERT_TRUE(stage.starts_hand());
    get_share_game_room()->sit_down();
    ASSERT_TRUE(stage.finishes_hand());
    refuse_a_logon(stage);
    refuse_once(stage, ask::ready, sandbox::remedy::shop);
    send(ask::ready);
    stage.reconnects_now_and_then = true;
    stay_in_room(stage);
}

void in_table_chat(MutationStage& stage) {
    sit_with_bob(stage);
    if (testing::Test::HasFailure()) return;
    stage.store().set_bool_hide_talk(1);
    for (const auto& line : {sandbox::to_gbk("今天手气不错"), std::string("[EM]12"),
                             voice_message::of_recording(sandbox::md5(""), 3).to_text()}) {
        stage.bob->say(line);
    }
    taps(stage, {"twenty_one/btn_chat.png", "chat_record.png"});
    stay_in_room(stage);
}

void on_player_card(MutationStage& stage) {
    sit_with_bob(stage);
    taps(stage, {"阿波", "btn_praise.png", "gift/0/icon.png"});
    wait_for(stage, Service::room, sandbox::tell::gift.main, sandbox::tell::gift.sub);
    taps(stage, {"阿波"});
    send(ask::kick, packet_writer().u32(ann_id).u32(bob_id));
    // The sandbox sends this one only as it takes the seat away.
    stage.add_sample(Service::room,
                     {room_main::frame, room_frame::kick_notice, packet_writer().u32(bob_id).u32(ann_id).data()});
    stay_in_room(stage);
}

void guessing_a_card(MutationStage& stage) {
    stage.first_chair_wins();
    stage.sandbox.configure([](Configuration& config) { config.tables.guess_win_percent = 100; });
    ASSERT_TRUE(stage.enters_lobby());
    ASSERT_TRUE(stage.takes_seat());
    ASSERT_TRUE(stage.starts_hand() && stage.finishes_hand());
    taps(stage, {"btn_guess.png", "btn_start_1.png"});
    ASSERT_TRUE(
        stage.player.waits_until([&] { return stage.player.find_all("ui_mini_guess/card_back.png").size() == 6; }));
    stage.player.waits(1.2);
    taps(stage, {"ui_mini_guess/card_back.png"});
    stay_in_room(stage);
}

void in_red_packet_room(MutationStage& stage) {
    stage.first_chair_wins();
    ASSERT_TRUE(stage.enters_lobby());
    taps(stage, {"logo_101.png", "room_list_button5.png", "50金豆入场"});
    ASSERT_TRUE(stage.downloads_game_and_sits());
    for (int hand = 0; hand < 3; ++hand) ASSERT_TRUE(stage.starts_hand() && stage.finishes_hand());
    stay_in_room(stage);
}

void at_private_table(MutationStage& stage) {
    ASSERT_TRUE(stage.enters_lobby());
    taps(stage, {"logo_101.png", "room_list_button4.png", "一局定胜负", "btn_sure_create.png"});
    ASSERT_TRUE(stage.downloads_game_and_sits());
    ASSERT_TRUE(stage.starts_hand());
    taps(stage, {"twenty_one/btn_stand.png"});
    wait_for(stage, Service::room, room_main::game, 103);
    // That room is used up.
    get_share_game_room()->close_room();
    ASSERT_TRUE(stage.reaches_scene(scene_id::lobby));
    post_task_command(
        "enter_private_room:101501|" +
        *stage.sandbox.private_rooms().create(
            {.owner = ann_id, .game_id = game_id, .room_id = private_room, .name = "经典玩法", .rounds = 1}));
    ASSERT_TRUE(stage.reaches_scene(scene_id::game));
    stay_in_room(stage);
}

}  // namespace

std::vector<MutationCase> packet_cases() {
    using namespace room_user;
    const auto room = [](std::initializer_list<std::pair<int, std::vector<int>>> list) {
        return commands(Service::room, list);
    };
    const std::pair<int, std::vector<int>> logon{room_main::logon,
                                                 {room_logon::refused, room_logon::accepted, room_logon::finished}},
        info{room_main::info, {room_info::room, room_info::rule}},
        tables{room_main::table, {room_table::all_states, room_table::state}},
        system{room_main::system, {room_system::message}};
    return {
        {"Logon", 3000,
         commands(Service::login, {{login, {9102, 9101, 9103, 9104, 9201, 9202, 9205, 9301, 9203, 9204, 9302}}}),
         at_logon},
        {"PrivateRoomPopup", 4000,
         commands(Service::auxiliary, {{auxiliary, {10011, 10012, 10013, 10014, 10015, 10016, 10017, 10018}}}),
         in_private_room_popup},
        {"Announcements", 4000, commands(Service::push, {{push, {100, 102, 103, 104, 105}}}), in_lobby},
        {"FriendEvents", 6000, commands(Service::push, {{push, {202, 212, 221, 223, 232, 233, 234, 235}}}),
         in_friend_chat},
        {"RoomEntry", 4000, room({logon, info, tables, {room_main::user, {enter, status, sit_refused}}}),
         entering_a_room},
        {"Playground", 1500,
         room({info,
               tables,
               {room_main::logon, {room_logon::finished}},
               system,
               {room_main::user,
                {enter, status, score, member, props, sit_refused, bank_state, bank_done, bank_refused}}}),
         in_playground},
        {"Table", 1500,
         room({logon, info, tables, system, {room_main::user, {enter, status, score, member, props, sit_again}}}),
         at_table},
        {"Hand", 6000,
         room({{room_main::game, {100, 101}},
               {room_main::frame,
                {room_frame::game_status, room_frame::game_scene, room_frame::system_message, room_frame::ready_error,
                 room_frame::hint}}}),
         at_table},
        {"TableChat", 4000, room({{room_main::frame, {room_frame::chat}}}), in_table_chat},
        {"PlayerCard", 2000,
         room({{room_main::game, {110}},
               {room_main::frame, {room_frame::kick_result, room_frame::kick_notice, room_frame::praise_result}}}),
         on_player_card},
        {"CardGuess", 2000, room({{room_main::frame, {room_frame::mini_guess, room_frame::mini_guess_result}}}),
         guessing_a_card},
        {"RedPacketRoom", 1000,
         room({{room_main::user, {red_packet_state, red_packet_received}},
               {room_main::frame, {room_frame::red_packet_progress}}}),
         in_red_packet_room},
        {"PrivateTable", 2000, room({{room_main::game, {102, 103}}}), at_private_table},
    };
}

}  // namespace test
