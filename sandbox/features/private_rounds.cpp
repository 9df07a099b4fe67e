// A private room lasts for the rounds that were paid for.

#include "sandbox/rooms/room_server.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

void check_rounds_left(Member& player) {
    if (!player.room.is_private()) return;
    const auto room = player.room.sandbox().private_rooms().find(player.private_code);
    if (!room) throw Refusal{"房间已经解散"};
    if (room->played >= room->rounds) throw Refusal{"该房间的牌局已经结束"};
}

void count_round(Table& table) {
    if (table.room().is_private()) table.room().sandbox().private_rooms().count_round(table.private_code());
}

void install(Sandbox& sandbox) {
    sandbox.rooms().events.getting_ready += check_rounds_left;
    sandbox.rooms().events.hand_started += count_round;
}

const Feature feature(install);

}  // namespace
}  // namespace sandbox
