// The processor time that one more user costs when the player enters a room of 2,000, against one more in a room of
// 400: from the server's first word about the users to the playground's first picture. What a room costs whatever its
// size, as much as several hundred users, is taken out by the difference from the next smaller room (400 users from
// 20), so a room whose cost grew with the square of its users would read nearly six times as much as one that grows
// with them.
#include <array>
#include <thread>

#include "bench.h"
#include "core/store/global_data.h"
#include "core/store/operator_settings.h"
#include "engine/io/file_utils.h"
#include "game/playground/scene_playground.h"
#include "game/room/game_room.h"
#include "support/packet_peer.h"
#include "support/player.h"
#include "support/playground_package.h"
#include "support/room_records.h"
#include "support/test_host.h"

namespace {

using namespace hall;

constexpr int game_id = 101, chairs = 3, rounds = 11, few = 20, some = 400, many = 2000;
constexpr char rule[] = "function table_info(index) return -1, index * 100, index * 100 .. '+' end";
// Few enough for the connection to take them in one read.
constexpr int users_per_write = 10;

// The player, user 1, stands; everybody else has a chair.
std::string announce(test::PacketPeer& server, int first, int count) {
    std::string bytes;
    for (int id = first; id < first + count; ++id) {
        const auto user = id == 1 ? test::RoomUser{id} : test::RoomUser{id, (id - 1) / chairs, id % chairs, 2};
        bytes += server.encode(room_main::user, room_user::enter, user.enter_message());
    }
    return bytes;
}

double cost_of_room(test::Player& player, int users) {
    auto* room = get_share_game_room();
    double spent = 0;
    const auto update = [&] { spent += bench::cpu_seconds([&] { room->update(); }); };
    test::PacketPeer server([&] { room->update(); });
    room->init_game_room({game_id}, {.address = "127.0.0.1", .port = server.port(), .room_kind = room_bit::playground});
    server.next();
    server.send(room_main::info, room_info::room, packet_writer().u32(0).u16(users / chairs + 1).u16(chairs));
    server.send(room_main::info, room_info::rule, packet_writer().u32(0).bytes(rule).u8(0));
    server.settle();

    for (int first = 1; first <= users; first += users_per_write) {
        server.send_bytes(announce(server, first, users_per_write));
        while (!room->select_user_data(first + users_per_write - 1)) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            for (int i = 0; i < users_per_write; ++i) update();
        }
    }
    server.send(room_main::logon, room_logon::finished);
    spent += bench::cpu_seconds([&] {
        server.settle();
        player.waits(0.02);
    });
    bench::require(player.find("ui_chair_head_frame.png"), "the playground shows nobody");
    bench::require(room->select_user_data(users)->has_table(), "the room was not filled");
    room->close_room();
    player.waits(0.02);
    return spent;
}

bench::Reading measure() {
    const test::TempFolder folder;
    const test::TestHost host;
    test::Player player;
    player.opens_stage();
    FileUtils::instance().setWritablePath(folder / "files/");
    bench::require(load_operator_settings().empty(), "the operator's settings cannot be read");
    get_share_global_data()->init();
    get_share_global_data()->user_data.user_id = 1;
    test::install_sample_playground(game_id);
    get_share_game_room()->scenes.playground = scene_playground::create;

    std::vector<double> ratios;
    ratios.reserve(rounds);
    const auto cost = [&](int users) { return cost_of_room(player, users); };
    for (int round = 0; round < rounds; ++round) {
        // The larger first in every other round, so that all meet the same load.
        const bool larger_first = round % 2 == 0;
        std::array<double, 3> costs{};
        for (int i = 0; i < 3; ++i) {
            const int size = larger_first ? 2 - i : i;
            costs[size] = cost(std::array{few, some, many}[size]);
        }
        const double in_many = (costs[2] - costs[1]) / (many - some), in_some = (costs[1] - costs[0]) / (some - few);
        bench::detail("%.1f ms for %d users, %.1f for %d, %.1f for %d: %.1f us a user among 2,000 against %.1f",
                      costs[2] * 1e3, many, costs[1] * 1e3, some, costs[0] * 1e3, few, in_many * 1e6, in_some * 1e6);
        ratios.push_back(in_many / in_some);
    }
    return bench::reading(ratios);
}

const bench::Figure figure{"room_scale", 1.5, measure};

}  // namespace
