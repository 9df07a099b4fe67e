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
    // The overlay was tapped away. A second transfer would count from a balance that the first is about to change.
    if (m_transferring) return UILoading::ShowLoading(true);
    m_transferring = true;
    WebCall(url_id::bank_transfer)
        .with("{OPGOLD}", amount)
        .with("{OPTYPE}", static_cast<int>(type))
        .busy()
        .on_finish({this, [this] { m_transferring = false; }})
        .on_failure({this, [this] { m_answer_lost = true; }})
        .send(this, [this, sent = split()](const WebReply& reply) { on_http_access_gold(reply, sent); });
}

void UIBank::on_http_access_gold(const WebReply& reply, const gold_split& sent) {
    ++m_revision;
    UIHinting::ShowHinting(reply.message);
    // The reply names no balances, so the split holds only if nothing else has moved gold since it was queried.
    const bool gold_moved = get_share_global_data()->get_self_gold() != sent.carried() - sent.withdrawal();
    show_balances(sent.carried(), sent.bank(), sent.unit());
    if (gold_moved || m_answer_lost || hasLeftStage()) request_query_gold();
}

}  // namespace hall
