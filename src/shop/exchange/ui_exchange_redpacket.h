// The red-packet page of the exchange window: goods for the red-packet balance, each delivered as a code.
#pragma once

#include "engine/widgets/button.h"
#include "shop/exchange/ui_exchange_page.h"
#include "ui/kit/rows.h"

namespace hall {

struct WebReply;

struct struct_exchange_redpacket {
    int fundid = 0;
    std::string fund_name;
    int left_num = 0;
    // The price of the goods: 500 is 5 yuan. It is compared directly with user_data.red_packet, so
    // both must stay in the same unit.
    int need_num = 0;  // in fen
};

// A button that shows the goods and carries their data, so the tap handler needs no lookup by
// position.
class UIExchangeRedpacketItem : public Button {
public:
    static UIExchangeRedpacketItem* create() { return make<UIExchangeRedpacketItem>(); }
    bool init() override;

    // Replaces the whole record and both texts. The labels come from init, which must have run.
    void setExchangeData(const struct_exchange_redpacket& goods);
    const struct_exchange_redpacket& getExchangeData() const { return m_goods; }

private:
    BitmapLabel* m_name = nullptr;
    Label* m_stock = nullptr;
    struct_exchange_redpacket m_goods;
};

class UIExchangeRedpacket : public UIExchangePage {
public:
    static UIExchangeRedpacket* create() { return make<UIExchangeRedpacket>(); }
    bool init() override;

private:
    void request_exchange_data() override;
    void on_http_exchange_data(const WebReply& reply);
    void on_btn_item(const struct_exchange_redpacket& goods);
    // Needs just the id, since name, code, stock and balance are taken from the reply.
    void request_exchange(int fundid);
    void on_http_exchange(int fundid, const WebReply& reply);
    // Corrects the number on items already listed, without a new list request.
    void show_stock(int fundid, int left_num);

    ScrollView* m_list = nullptr;
    ui::RowPool<UIExchangeRedpacketItem> m_items;
};

}  // namespace hall
