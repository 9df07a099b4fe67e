// The playground's bank, which moves gold through the room server.
#pragma once

#include "shop/bank/ui_bank_frame.h"

namespace hall {

class UIGroundBank : public UIBankFrame {
public:
    // Opens, and asks the room for the amounts.
    void show_bank();

    void on_bank_query(std::int64_t bank_gold, std::int64_t hand_gold, int unit);
    void on_bank_access(std::int64_t hand_gold, const std::string& text);
    // No answer is awaited any longer. The chosen amounts stay, for another try.
    void end_request();
    void on_connection_lost();

private:
    void request_access_gold(std::int64_t amount, Transfer type) override;
};

}  // namespace hall
