// What ingots buy: VIP levels, and the offers of the prop shop.

#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

// Sells entries of the common configuration for ingots. Both handlers look the offer up by its id,
// charge for it and only then grant the goods, so a refusal at any check leaves the player's funds
// as they were.
constexpr int most_at_once = 99;

const Json::Value& offer_in(const WebRequest& request, const char* list) {
    const auto& offer = find_in(request.sandbox.config().common[list], "id", request.integer("id"));
    if (offer.isNull()) throw Refusal{"商品不存在"};
    return offer;
}

void charge(Ledger& ledger, int user_id, std::int64_t ingots) {
    // add reports failure when the ingots do not suffice, and the exception keeps the caller from
    // granting anything.
    if (!ledger.add(user_id, fund_id::ingot, -ingots)) throw Refusal{"元宝不足"};
}

WebReply buy_vip(const WebRequest& request) {
    auto& ledger = request.ledger;
    const int user_id = request.user().id, count = request.integer("count");
    const auto& level = offer_in(request, "vip_data");
    // This must precede the charge: a negative count would turn the price into a credit.
    if (count < 1 || count > most_at_once) throw Refusal{"购买数量有误"};

    charge(ledger, user_id, level["price"].asInt64() * count);
    // With use 0 the cards go into the bag under the id of the level. Otherwise the status starts
    // now, with gold and props on top; 3 of a 30-day level last 90 days.
    if (request.integer("use") == 0) {
        ledger.add(user_id, level["id"].asInt(), count);
        return ok({}, "购买成功");
    }
    ledger.extend_status(user_id, level["id"].asInt(), level["day"].asInt() * count);
    ledger.add(user_id, fund_id::gold, level["gold"].asInt64() * count);
    for (const auto& prop : level["prop"]) ledger.add(user_id, prop["id"].asInt(), prop["count"].asInt64() * count);
    return ok({}, "成功开通" + level["name"].asString());
}

WebReply buy_prop(const WebRequest& request) {
    const int user_id = request.user().id;
    const auto& offer = offer_in(request, "prop_shop");
    charge(request.ledger, user_id, offer["price"].asInt64());
    // "logo" serves as the id of the prop that is credited.
    request.ledger.add(user_id, offer["logo"].asInt(), offer["prop_count"].asInt64());
    return ok();
}

void install(Sandbox& sandbox) {
    sandbox.web().add_for_user(url_id::buy_vip, "/shop/vip?id={PROPID}&count={PROPCOUNT}&use={USETYPE}", buy_vip);
    sandbox.web().add_for_user(url_id::prop_exchange, "/shop/prop?id={SHOPID}", buy_prop);
}

const Feature feature(install);

}  // namespace
}  // namespace sandbox
