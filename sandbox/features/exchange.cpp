// Prizes for award tickets, codes for the red-packet balance, and the history of both.

#include <algorithm>

#include "core/tools/yuan.h"
#include "sandbox/base/tools.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

// Prizes are paid for with award tickets, red packets out of the user's red_packet balance. Both
// go the same way: asked_for finds the goods and checks the stock, the handler takes the price,
// and record writes a row to the exchanges table. That row serves as the order, as the entry that
// history shows and as the count from which left_of works out the remaining stock. What can be
// credited at once is marked delivered, the rest waits in review.
constexpr int in_review = 1, delivered = 2;

struct Prize {
    int id;
    const char* name;
    int fund;
    int count;  // credited at once; 0 for what the operator would have to send
    int tickets;
    // The total ever on offer, not what is left; exchanges don't change it.
    int stock;
};

constexpr Prize prizes[] = {
    {1, "金币袋", 1003, 1, 50, 500},
    {2, "房卡×5", room_card_fund, 5, 80, 200},
    {3, "白银会员卡", fund_id::vip_silver, 1, 200, 60},
    {4, "10元话费", 2005, 0, 280, 40},
    {5, "50元话费", 2006, 0, 1300, 20},
    {6, "1GB流量包", 2015, 0, 260, 30},
    {7, "无线耳机", 2020, 0, 8000, 5},
    {8, "智能手机", 2021, 0, 90000, 0},
};
// Prizes with these funds are refused to users without a phone number.
constexpr int phone_funds[] = {2005, 2006, 2015};

struct RedPacket {
    int id;
    int yuan;
    int stock;

    // The balance is kept in fen, a hundred to the yuan, so a packet of 5 yuan costs 500.
    int fen() const { return yuan * 100; }
    std::string name() const { return std::to_string(yuan) + "元红包"; }
};

// Their ids go on from the prizes', as the two share the table of exchanges.
constexpr RedPacket red_packets[] = {{101, 2, 500}, {102, 5, 200}, {103, 10, 9}, {104, 50, 3}};

// Counts the rows for this id whatever their status, so orders in review use up stock as well. A
// stock of 9 with 4 rows leaves 5. The ids must differ across both tables, or the goods would
// share a count.
template <class Goods>
int left_of(Ledger& ledger, const Goods& goods) {
    return goods.stock -
           ledger.query_one("select count(*) as n from exchanges where goods = ?", {goods.id})->integer("n");
}

// Takes the table by reference to an array, so its length is deduced and the result refers to the
// constant entry itself, which outlives the request.
template <class Goods, std::size_t count>
const Goods& asked_for(const WebRequest& request, const Goods (&all)[count]) {
    const auto* goods = std::ranges::find(all, request.integer("id"), &Goods::id);
    if (goods == std::end(all)) throw Refusal{"没有这件奖品"};
    if (left_of(request.ledger, *goods) <= 0) throw Refusal{"库存不足", 3};
    return *goods;
}

// Answers the order number.
std::string record(Ledger& ledger, int user_id, int goods_id, const std::string& name, int status) {
    // Gives ten digits, from 1000000000 to 1999999999, which still fits a 32-bit int.
    auto order = std::to_string(1'000'000'000 + random_below(1'000'000'000));
    // The values go in by position, so they must keep the column order of the table made in
    // install.
    ledger.execute("insert into exchanges values(?, ?, ?, ?, ?, ?)", {user_id, goods_id, name, order, status, now()});
    return order;
}

WebReply prize_list(const WebRequest& request) {
    // The result isn't needed; the call is here for the Refusal it throws when there is no valid
    // user.
    request.user();
    Json::Value list(Json::arrayValue);
    for (const auto& prize : prizes) {
        list.append(object({{"id", prize.id},
                            {"fund_name", prize.name},
                            {"logo", prize.fund},
                            {"left_num", left_of(request.ledger, prize)},
                            {"need_fund_id", fund_id::award_ticket},
                            {"need_fund_num", prize.tickets},
                            {"need_fund_name", std::to_string(prize.tickets) + "奖券"}}));
    }
    return ok(list);
}

WebReply exchange_prize(const WebRequest& request) {
    const auto user = request.user();
    const auto& prize = asked_for(request, prizes);
    // Checked before the tickets are taken, so the player can bind a number and try again at no
    // cost.
    if (std::ranges::count(phone_funds, prize.fund) > 0 && user.phone.empty()) throw Refusal{"请先绑定手机号码", 5};
    // Charges and checks in one step: a false answer means too few tickets, and nothing has been
    // credited yet.
    if (!request.ledger.add(user.id, fund_id::award_ticket, -prize.tickets)) throw Refusal{"奖券不足", 4};

    if (prize.count > 0) request.ledger.add(user.id, prize.fund, prize.count);
    record(request.ledger, user.id, prize.id, prize.name, prize.count > 0 ? delivered : in_review);
    // Counted after record, so the number already allows for this exchange.
    return ok(object({{"left_num", left_of(request.ledger, prize)},
                      {"sharemsg", std::string("我用奖券兑换了") + prize.name + "，快来一起玩吧！"}}));
}

WebReply red_packet_list(const WebRequest& request) {
    request.user();
    Json::Value list(Json::arrayValue);
    for (const auto& goods : red_packets) {
        list.append(object({{"fundid", goods.id},
                            {"fund_name", goods.name()},
                            {"left_num", left_of(request.ledger, goods)},
                            {"need_fundid", 0},
                            {"need_num", goods.fen()},
                            {"need_fund_name", hall::yuan_text(goods.fen())}}));
    }
    return ok(object({{"fund_all", list}}));
}

WebReply exchange_red_packet(const WebRequest& request) {
    auto user = request.user();
    const auto& goods = asked_for(request, red_packets);
    // The balance is compared before the subtraction, so it can't drop below zero; a packet of 10
    // yuan needs at least 1000.
    if (user.red_packet < goods.fen()) throw Refusal{"红包余额不足", 4};
    user.red_packet -= goods.fen();
    request.ledger.save(user);

    // Nothing is credited here, so the order starts in review. Its number is the code that the
    // player receives.
    const auto code = record(request.ledger, user.id, goods.id, goods.name(), in_review);
    return ok(object({{"orderno", code},
                      {"left_num", left_of(request.ledger, goods)},
                      {"fund_name", goods.name()},
                      {"redpacket", user.red_packet}}),
              "兑换成功");
}

WebReply history(const WebRequest& request) {
    const int user_id = request.user().id;
    // Held in 64 bits, because the product of two large ints below could overflow 32.
    const std::int64_t page = request.integer("page"), size = request.integer("size");
    // Pages start at 1, so page 3 with a size of 10 skips 20 rows. Zero or less would give a
    // negative offset or a meaningless limit.
    if (page < 1 || size < 1) throw Refusal{"页码不正确"};

    Json::Value list(Json::arrayValue);
    // A higher rowid means a later insert here, so the newest exchange comes first.
    for (const auto& row : request.ledger.query(
             "select *, strftime('%Y-%m-%d %H:%M', time, 'unixepoch', 'localtime') as shown_time from exchanges "
             "where user = ? order by rowid desc limit ? offset ?",
             {user_id, size, (page - 1) * size})) {
        list.append(object({{"create_time", row.text("shown_time")},
                            {"fund_name", row.text("name")},
                            {"order_no", row.text("order_no")},
                            {"status", row.integer("status")}}));
    }
    // Counts the user's exchanges across all pages, so the client can tell how many pages there
    // are.
    const auto total = request.ledger.query_one("select count(*) as n from exchanges where user = ?", {user_id});
    return ok(object({{"count", total->integer("n")}, {"list", list}}));
}

void install(Sandbox& sandbox) {
    sandbox.ledger().execute(
        "create table if not exists exchanges(user integer, goods integer, name text, order_no text, status integer, "
        "time integer)");
    auto& web = sandbox.web();
    web.add_for_user(url_id::exchange_list, "/exchange/prizes", prize_list);
    web.add_for_user(url_id::exchange, "/exchange/take_prize?id={EXCHANGEID}", exchange_prize);
    web.add_for_user(url_id::red_packet_exchange_list, "/exchange/red_packets", red_packet_list);
    web.add_for_user(url_id::red_packet_exchange, "/exchange/take_red_packet?id={FUNDID}", exchange_red_packet);
    web.add_for_user(url_id::exchange_records, "/exchange/history?page={PAGENO}&size={PAGESIZE}", history);
}

const Feature feature(install);

}  // namespace
}  // namespace sandbox
