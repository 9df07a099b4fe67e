// Chat at a table: a player's text goes to everybody there, the sender too.

#include "sandbox/rooms/room_server.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

void relay(Member& player, packet_reader payload) {
    const auto length = payload.u16();
    payload.skip(14);  // the sender named here is not trusted
    const auto text = payload.bytes(length);
    RoomServer::expect_end(payload);
    player.table->send(tell::chat, packet_writer().u16(length).zeros(6).u32(player.user_id).zeros(4).bytes(text));
}

void install(Sandbox& sandbox) { sandbox.rooms().on_seated(ask::chat, relay); }

const Feature feature(install);

}  // namespace
}  // namespace sandbox
