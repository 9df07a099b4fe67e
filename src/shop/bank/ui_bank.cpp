#include "shop/bank/ui_bank.h"

#include "core/store/global_data.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr int z_order = 105, own_balances = 4;

}  // namespace

void UIBank::ShowBank() {
    if (auto* bank = ui::instance<UIBank>(z_order)) bank->show_bank();
}

void UIBank::show_bank() {
    if (open_for_query()) request_query_gold();
}

void UIBank::request_query_gold() {
    WebCall(url_id::bank_ranking)
        .with("{RANKTYPE}", own_balances)
        .busy()
        .send(this, [this, revision = ++m_revision](const WebReply& reply) {
            if (revision == m_revision) on_http_query_gold(reply);
        });
}

void UIBank::on_http_query_gold(const WebReply& reply) {
    const auto carried = reply.data["bodygold"], bank = reply.data["gold"];
    if (!carried.is_number() || !bank.is_number()) return;
    m_answer_lost = false;
    show_balances(carried.i64(), bank.i64(), reply.data["limit"].i32());
}

void UIBank::request_access_gold(std::int64_t amount, Transfer type) {
    if (m_transferring) return tell_transfer_under_way();
    m_transferring = true;
    WebCall(url_id::bank_transfer)
        .with("{OPGOLD}", amount)
        .with("{OPTYPE}", static_cast<int>(type))
        .busy()
        .on_finish({this, [this] { m_transferring = false; }})
        .on_failure({this, [this] { m_answer_lost = true; }})
        .send(this, [this, sent = split()](const WebReply& reply) { on_http_access_gold(reply, sent); });
}

// The reply names no balances. Gold that reached the hand meanwhile stays in it, and the balances are asked for again
// then; a plan that the player changed meanwhile stays too.
void UIBank::on_http_access_gold(const WebReply& reply, const gold_split& sent) {
    ++m_revision;
    UIHinting::ShowHinting(reply.message);
    auto* store = get_share_global_data();
    const auto before = sent.carried() - sent.withdrawal();
    const bool gold_moved = store->get_self_gold() != before;
    const auto carried = struct_global_user_data::saturated_sum(store->get_self_gold(), sent.withdrawal());
    const bool plan_kept = split().carried() == sent.carried() && split().total() == sent.total();
    if (plan_kept || gold_moved) {
        show_balances(carried, sent.bank(), sent.unit());
    } else {
        confirm_carried(carried);
        store->user_data.body_gold = carried;
        store->user_data.bank_gold = sent.bank();
        store->set_self_gold(carried);
    }
    if (gold_moved || m_answer_lost || hasLeftStage()) request_query_gold();
}

}  // namespace hall
