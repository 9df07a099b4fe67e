// The bank of the rooms: the same account as the lobby's, reached over the room connection.

#include "sandbox/base/tools.h"
#include "sandbox/rooms/room_server.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

constexpr int unit = 10000;

void query(Member& player, packet_reader) {
    const auto user = player.room.sandbox().ledger().user(player.user_id);
    player.send(tell::bank_state, packet_writer().i64(user.bank).i64(user.gold).i32(unit));
}

void access(Member& player, packet_reader payload) {
    payload.skip(2);
    const bool taking = payload.u16() == 1;
    payload.skip(4);
    const auto amount = payload.i64();
    RoomServer::expect_end(payload);

    auto& ledger = player.room.sandbox().ledger();
    auto user = ledger.user(player.user_id);
    auto &from = taking ? user.bank : user.gold, &to = taking ? user.gold : user.bank;
    if (player.in_hand()) throw Refusal{"游戏中，无法进行保险箱操作"};
    if (amount <= 0 || amount > from) throw Refusal{taking ? "保险柜余额不足" : "携带的金币不足"};
    from -= amount;
    to += amount;
    ledger.save(user);

    const auto text = (taking ? "成功取出" : "成功存入") + std::to_string(amount) + "金币";
    player.send(tell::bank_done, packet_writer().i64(user.bank).i64(user.gold).bytes(to_gbk(text)).u8(0));
    player.room.server().announce_score(user.id);
}

void install(Sandbox& sandbox) {
    sandbox.rooms().on(ask::bank_query, query);
    sandbox.rooms().on(ask::bank_access, access);
}

const Feature feature(install);

}  // namespace
}  // namespace sandbox
