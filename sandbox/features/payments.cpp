// Orders for real money, and the payment provider that credits them.

#include "sandbox/base/tools.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

namespace product_kind = hall::product_kind;

// Turns a configured product into an order and credits the order once it is paid. create_order
// checks the product and its price, works out the amounts with any discount and stores them unpaid
// under a random number. pay finds the order by that number, adds the stored amounts to the user
// and marks it paid. Both steps share only the orders table.
const std::map<int, const char*> product_lists = {{product_kind::gold, "products"},
                                                  {product_kind::ingot, "products_ingot"},
                                                  {product_kind::first_recharge, "first_produces"},
                                                  {product_kind::beans, "products_beans"}};
// The pay types on which the sample products can give a discount.
const std::map<int, int> discount_ids = {{3002, pay_bit::alipay}, {3011, pay_bit::wechat}, {3017, pay_bit::heepay}};

const Json::Value& ordered_product(const WebRequest& request) {
    const auto list = product_lists.find(request.integer("fundtype"));
    if (list == product_lists.end()) throw Refusal{"商品不存在"};
    const auto& product = find_in(request.sandbox.config().section[list->second], "id", request.text("product"));
    if (product.isNull()) throw Refusal{"商品不存在"};
    // The client sends the price it showed; if the configuration has another by now, no order is
    // made.
    if (product["price"].asInt64() != request.number("money")) throw Refusal{"商品价格已变动"};
    return product;
}

int extra_percent(const Json::Value& product, int pay_type) {
    const auto id = discount_ids.find(pay_type);
    // A product without this discount yields a null value, whose "per" reads as 0.
    return id == discount_ids.end() ? 0 : find_in(product["discount"], "id", id->second)["per"].asInt();
}

// Only paid orders count, so several unpaid ones can exist side by side. That is why pay has to
// ask again.
void refuse_second_first_charge(Ledger& ledger, int user_id, int kind) {
    if (kind != product_kind::first_recharge) return;
    if (ledger.query_one("select 1 from orders where user = ? and kind = ? and paid", {user_id, kind})) {
        throw Refusal{"首充礼包只能购买一次"};
    }
}

// The order records what it will credit, so that a change of the configuration cannot alter it.
WebReply create_order(const WebRequest& request) {
    const auto user = request.user();
    const auto& product = ordered_product(request);
    const int kind = request.integer("fundtype"), pay_type = request.integer("paytype");
    refuse_second_first_charge(request.ledger, user.id, kind);

    const auto amount = [&](const char* fund) {
        // Ingots that come with another product are a gift and get no extra percentage; they do
        // when ingots are what is bought.
        const bool is_gift = kind != product_kind::ingot && fund == std::string_view("ingot");
        // Multiplying before dividing keeps the percentage in whole numbers, and fractions are
        // dropped: 50 with 5 percent is 5250 / 100 = 52.
        return product[fund].asInt64() * (100 + (is_gift ? 0 : extra_percent(product, pay_type))) / 100;
    };
    const auto number = random_hex(20);
    // The values go in by position, in the column order of the table made in install. The closing
    // 0 means unpaid.
    request.ledger.execute(
        "insert into orders values(?, ?, ?, ?, ?, ?, ?, ?, 0)",
        {number, user.id, request.text("product"), kind, pay_type, amount("gold"), amount("ingot"), amount("beans")});
    return ok(number);
}

// Paying twice credits once.
WebReply pay(const WebRequest& request) {
    const auto order = request.ledger.query_one("select * from orders where number = ?", {request.text("order")});
    if (!order) throw Refusal{"订单不存在"};
    if (order->number("paid")) return ok();
    // Another first-charge order may have been paid since this one was created.
    refuse_second_first_charge(request.ledger, order->integer("user"), order->integer("kind"));

    request.ledger.update(order->integer("user"), [&](User& user) {
        user.gold += order->number("gold");
        user.ingot += order->number("ingot");
        user.beans += order->number("beans");
        ++user.pay_count;
    });
    request.ledger.execute("update orders set paid = 1 where number = ?", {order->text("number")});
    return ok();
}

void install(Sandbox& sandbox) {
    // An existing table is left as it is, so a column added here does not reach an older database.
    sandbox.ledger().execute(
        "create table if not exists orders(number text primary key, user integer, product text, kind integer, "
        "pay_type integer, gold integer, ingot integer, beans integer, paid integer)");
    sandbox.web().add_for_user(url_id::payment_order,
                               "/pay/order?money={MONEY}&paytype={PAYTYPE}&fundtype={FUNDTYPE}&product={PRODUCT}"
                               "&route={PAYCHANNEL}&location={LOCATION}",
                               create_order);
    // No user is needed here, because the order itself says whom to credit.
    sandbox.web().add(0, "/host/pay", pay);
}

const Feature feature(install);

}  // namespace
}  // namespace sandbox
