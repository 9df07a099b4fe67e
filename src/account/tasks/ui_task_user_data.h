// The strip under the daily tasks: gold, award tickets, the prop bag and customer service.
#pragma once

#include "shop/exchange/ui_exchange_data.h"

namespace hall {

class UITaskUserData : public UIExchangeData {
public:
    static UITaskUserData* create() { return make<UITaskUserData>(); }
    bool init() override;
};

}  // namespace hall
