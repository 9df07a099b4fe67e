// The strip under each exchange page: gold and award tickets, or the red-packet balance, and customer service.
#pragma once

#include "core/hall.h"
#include "engine/widgets/layout.h"

namespace engine {
class BitmapLabel;
}

namespace hall {

class UIExchangeData : public Layout {
public:
    enum class Mode { gold_and_tickets, red_packet };

    static UIExchangeData* create() { return make<UIExchangeData>(); }
    bool init() override;
    void switch_show(Mode mode);

private:
    BitmapLabel* add_box(float x, const std::string& icon, float icon_y, float label_x);
    void on_update_user_data();

    BitmapLabel *m_gold = nullptr, *m_tickets = nullptr, *m_red_packet = nullptr;
};

}  // namespace hall
