// The lobby's bank, which moves gold through the web services.
#pragma once

#include "shop/bank/ui_bank_frame.h"

namespace hall {

struct WebReply;

class UIBank : public UIBankFrame {
public:
    static void ShowBank();

private:
    void show_bank();
    void request_query_gold();
    void on_http_query_gold(const WebReply& reply);
    void request_access_gold(std::int64_t amount, Transfer type) override;
    void on_http_access_gold(const WebReply& reply, const gold_split& sent);

    // Raised by each query and each finished transfer: the answer to an older query is out of date.
    int m_revision = 0;
    bool m_transferring = false;
    bool m_answer_lost = false;  // a transfer since the last query may or may not have been made
};

}  // namespace hall
