// The lobby's bank, which moves gold through the web services.
#pragma once

#include "core/tools/request_purpose.h"
#include "shop/bank/ui_bank_frame.h"

namespace hall {

struct WebReply;

class UIBank : public UIBankFrame {
public:
    static void ShowBank();

private:
    void show_bank();
    void request_query_gold();
    void on_http_query_gold(const WebReply& reply, request_purpose::number reading);
    void request_access_gold(std::int64_t amount, Transfer type) override;
    void on_http_access_gold(const WebReply& reply, const gold_split& sent, request_purpose::number basis);
    void show_confirmed(const gold_split& sent);

    // A finished transfer overtakes the queries sent before it, which may hold the balances from before it.
    request_purpose m_queries;
    // The store's reading of the player's money that the balances shown were taken from.
    request_purpose::number m_shown_reading = 0;
    bool m_answer_lost = false;  // a transfer since the last query may or may not have been made
};

}  // namespace hall
