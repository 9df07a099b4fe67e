// The lobby's bank: the two balances, and transfers between them.

#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

// Both handlers work on the user's two gold fields: `gold`, which the player carries, and `bank`.
// A transfer moves an amount from one to the other in a copy of the user and stores both with one
// save, so their sum stays the same.
constexpr int own_balances = 4;
constexpr int save = 0, take_out = 1;

WebReply balances(const WebRequest& request) {
    const auto user = request.user();
    if (request.integer("type") != own_balances) throw Refusal{"没有这种查询"};
    // The reply's "gold" is the bank balance; the carried gold goes out as "bodygold".
    return ok(object({{"bodygold", user.gold}, {"gold", user.bank}}));
}

WebReply transfer(const WebRequest& request) {
    auto user = request.user();
    const auto amount = request.number("gold");
    const int type = request.integer("type");
    // A negative amount would pass the balance check below and move gold the opposite way.
    if (amount <= 0 || (type != save && type != take_out)) throw Refusal{"存取金额有误"};

    auto& from = type == save ? user.gold : user.bank;
    auto& to = type == save ? user.bank : user.gold;
    if (amount > from) throw Refusal{type == save ? "携带的金币不足" : "保险柜的存款不足"};
    from -= amount;
    to += amount;
    request.ledger.save(user);
    return ok({}, (type == save ? "成功存入" : "成功取出") + std::to_string(amount) + "金币");
}

void install(Sandbox& sandbox) {
    sandbox.web().add_for_user(url_id::bank_ranking, "/bank/balances?type={RANKTYPE}", balances);
    sandbox.web().add_for_user(url_id::bank_transfer, "/bank/transfer?gold={OPGOLD}&type={OPTYPE}", transfer);
}

const Feature feature(install);

}  // namespace
}  // namespace sandbox
