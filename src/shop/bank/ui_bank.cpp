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
        .newest_only(m_queries)
        .send(this, [this, reading = get_share_global_data()->money_readings.send()](const WebReply& reply) {
            on_http_query_gold(reply, reading);
        });
}

// The popup shows the newest query's balances. The store takes the carried gold unless a later reading of it has come.
void UIBank::on_http_query_gold(const WebReply& reply, request_purpose::number reading) {
    const auto carried = reply.data["bodygold"], bank = reply.data["gold"];
    if (!carried.is_number() || !bank.is_number()) return;
    m_answer_lost = false;
    auto* store = get_share_global_data();
    const bool newest = store->money_readings.apply(reading);
    show_balances(carried.i64(), bank.i64(), reply.data["limit"].i32(), newest);
    store->user_data.bank_gold = bank.i64();  // no other reading names it
    m_shown_reading = newest ? reading : 0;
}

void UIBank::request_access_gold(std::int64_t amount, Transfer type) {
    static request_purpose transfers;
    WebCall(url_id::bank_transfer)
        .with("{OPGOLD}", amount)
        .with("{OPTYPE}", static_cast<int>(type))
        .busy()
        .one_at_a_time(transfers)
        .on_failure({this, [this] { m_answer_lost = true; }})
        .send(this, [this, sent = split(), basis = m_shown_reading](const WebReply& reply) {
            on_http_access_gold(reply, sent, basis);
        });
}

// The reply names no balances. What it was sent from is what the server holds now, unless another reading of the
// player's money has come since the balances shown: that one may or may not hold the transfer, and gold may have
// arrived, so the server is asked instead of adding the transfer to figures that may hold it already.
void UIBank::on_http_access_gold(const WebReply& reply, const gold_split& sent, request_purpose::number basis) {
    UIHinting::ShowHinting(reply.message);
    m_queries.apply_now();
    auto* store = get_share_global_data();
    if (basis == 0 || store->money_readings.applied() != basis || m_answer_lost || hasLeftStage()) {
        // The store's reload says the carried gold should the bank's query fail.
        store->request_user_data();
        lock_for_query();
        return request_query_gold();
    }
    store->money_readings.apply_now();
    m_shown_reading = store->money_readings.applied();
    show_confirmed(sent);
}

// A plan that the player changed meanwhile stays to be confirmed.
void UIBank::show_confirmed(const gold_split& sent) {
    if (split().carried() == sent.carried() && split().total() == sent.total()) {
        return show_balances(sent.carried(), sent.bank(), sent.unit());
    }
    confirm_carried(sent.carried());
    auto* store = get_share_global_data();
    store->user_data.body_gold = sent.carried();
    store->user_data.bank_gold = sent.bank();
    store->set_self_gold(sent.carried());
}

}  // namespace hall
