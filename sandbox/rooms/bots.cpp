/*
 * Reuses the users listed in the bots table, lowest id first, and makes a new one only when each
 * of them is in a room.
 */
#include "sandbox/rooms/bots.h"

#include "sandbox/rooms/room_server.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

constexpr const char* names[] = {"清风", "小雨点", "老船长", "桃子", "大熊", "月亮湾", "阿杰",   "糖糖",
                                 "山海", "小鹿",   "石头哥", "晚晴", "东子", "茉莉",   "老茶客", "朵朵"};
constexpr int face_count = 6;

}  // namespace

int idle_bot(Sandbox& sandbox) {
    auto& ledger = sandbox.ledger();
    const auto bots = ledger.query("select user from bots order by user");
    for (const auto& bot : bots) {
        if (!sandbox.rooms().find(bot.integer("user"))) return bot.integer("user");
    }

    const int serial = static_cast<int>(bots.size()), name_count = std::ssize(names);
    // The 16 names start over with a number behind them: serial 15 has no suffix, serial 16 gets
    // the first name and a 2.
    const auto suffix = serial < name_count ? "" : std::to_string(serial / name_count + 1);
    const auto bot = ledger.create_user({.account = "bot:" + std::to_string(serial),
                                         .nickname = names[serial % name_count] + suffix,
                                         .sex = (serial + 1) % 2,
                                         .face = (serial + 3) % face_count + 1});
    // Without this row the bot would not be found again, and the next serial, being the count of
    // rows, would repeat its account.
    ledger.execute("insert into bots values(?)", {bot.id});
    return bot.id;
}

}  // namespace sandbox
