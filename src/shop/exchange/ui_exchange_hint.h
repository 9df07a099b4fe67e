// The popup that hands over a red-packet code, to be copied and redeemed outside the hall.
#pragma once

#include "ui/popups/ui_popups.h"

namespace engine {
class Label;
}

namespace hall {

class UIExchangeHint : public UIPopups {
public:
    static void ShowExchangeHint(const std::string& goods_name, const std::string& code);
    bool init() override;

private:
    void set_exchange_hint(const std::string& goods_name, const std::string& code);
    void on_btn_copy();
    void on_btn_help();

    Label *m_name = nullptr, *m_code = nullptr;
};

}  // namespace hall
