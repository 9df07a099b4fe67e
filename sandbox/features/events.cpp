// The services behind the two sample packages, the luck wheel (5100) and the activity's check-in (5200). Each gives one
// prize a day.

#include <span>

#include "sandbox/base/tools.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

// Wheel and check-in share one pair of handlers and differ in their Event: a name, a list of
// prizes and a function that picks from it. describe reports the prizes and whether one is left
// today; give_prize picks, pays and records one. Both rely on the rows of event_prizes, which
// taken counts.
struct Prize {
    int fund;
    int amount;
    const char* name;
    const char* icon;  // a picture of the packages
    int chance = 0;    // on the wheel, in a hundred
};

// The chances must add up to 100, as they do here, or spin could run past the end. The order
// matters as well, since the client is told a position.
constexpr Prize wheel[] = {
    {fund_id::gold, 8888, "金币", "chest", 3},      {fund_id::award_ticket, 10, "奖券", "ticket", 12},
    {fund_id::gold, 500, "金币", "coins", 30},      {fund_id::ingot, 5, "元宝", "ingot", 8},
    {fund_id::gold, 2000, "金币", "coin_bag", 12},  {beans_fund, 30, "金豆", "beans", 15},
    {fund_id::gold, 1000, "金币", "coin_pile", 15}, {fund_id::small_bugle, 1, "小喇叭", "bugle", 5},
};

constexpr Prize week[] = {
    {fund_id::gold, 1000, "金币", "coins"},     {beans_fund, 20, "金豆", "beans"},
    {fund_id::gold, 2000, "金币", "coin_pile"}, {fund_id::award_ticket, 10, "奖券", "ticket"},
    {fund_id::gold, 3000, "金币", "coin_bag"},  {fund_id::ingot, 5, "元宝", "ingot"},
    {fund_id::gold, 8888, "金币", "chest"},
};

// `pick` gets the number of prizes the user has had and must answer an index within `prizes`.
struct Event {
    std::string name;
    std::span<const Prize> prizes;
    int (*pick)(int earlier_prizes);
};

// Walks the wheel, taking each chance off the lot until the rest falls within one. A lot of 20
// becomes 17, then 5, which is below 30, so index 2 wins.
int spin(int) {
    int index = 0;
    for (int lot = random_below(100); lot >= wheel[index].chance; ++index) lot -= wheel[index].chance;
    return index;
}

// Counts prizes, not calendar days, so a missed day skips nothing. After seven prizes 7 % 7 is 0
// and the week begins again.
int next_day(int earlier_prizes) { return earlier_prizes % static_cast<int>(std::size(week)); }

// How many prizes the player has had, and how many of them today.
Row taken(const WebRequest& request, const Event& event) {
    // An aggregate without "group by" gives one row even for a user who has no prizes, so there is
    // a row to dereference.
    return *request.ledger.query_one(
        "select count(*) as ever, sum(day = ?) as today from event_prizes where user = ? and event = ?",
        {today(), request.user().id, event.name});
}

WebReply describe(const WebRequest& request, const Event& event) {
    Json::Value prizes;
    for (const auto& prize : event.prizes) {
        prizes.append(object({{"name", prize.name}, {"amount", prize.amount}, {"icon", prize.icon}}));
    }
    const auto had = taken(request, event);
    return ok(object({{"taken", had.integer("ever")}, {"left", 1 - had.integer("today")}, {"prizes", prizes}}));
}

WebReply give_prize(const WebRequest& request, const Event& event) {
    const int user = request.user().id;
    const auto had = taken(request, event);
    if (had.integer("today") != 0) throw Refusal{"今天已经领过了，明天再来吧"};
    const int index = event.pick(had.integer("ever"));
    const auto& prize = event.prizes[index];
    request.ledger.add(user, prize.fund, prize.amount);
    // This row is what blocks a second prize today and moves the check-in on to its next day.
    request.ledger.execute("insert into event_prizes values(?, ?, ?, ?, ?)",
                           {user, event.name, today(), prize.fund, prize.amount});
    // The client counts positions from 1.
    return ok(object({{"index", index + 1}}));
}

void install(Sandbox& sandbox) {
    sandbox.ledger().execute(
        "create table if not exists event_prizes(user integer, event text, day integer, fund integer, amount integer)");
    for (const auto& event : {Event{"wheel", wheel, spin}, Event{"check_in", week, next_day}}) {
        const auto path = "/event/" + event.name;
        // The event is captured by value, because the list in the loop's head is gone once install
        // returns. Its span stays good, as it points to a constant array.
        sandbox.web().add(0, path + "/state", [event](const auto& request) { return describe(request, event); });
        sandbox.web().add(0, path + "/take", [event](const auto& request) { return give_prize(request, event); });
    }
}

const Feature feature(install);

}  // namespace
}  // namespace sandbox
