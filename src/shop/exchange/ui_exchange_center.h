// The prize page of the exchange window: prizes for award tickets.
#pragma once

#include "shop/exchange/ui_exchange_page.h"
#include "shop/window/ui_shop_item.h"

namespace hall {

struct WebReply;

struct struct_exchange_data {
    int id = 0;
    std::string fund_name;
    int logo = 0;  // the prop that stands for it
    int left_num = 0;
    int need_fund_id = 0, need_fund_num = 0;
    std::string need_fund_name;  // the price as it is shown
};

class UIExchangeItem : public UIShopItem {
public:
    static UIExchangeItem* create() { return make<UIExchangeItem>(); }
    bool init() override;

    void setExchangeData(const struct_exchange_data& prize);
    const struct_exchange_data& getExchangeData() const { return m_prize; }

private:
    struct_exchange_data m_prize;
};

class UIExchangeCenter : public UIExchangePage {
public:
    static UIExchangeCenter* create() { return make<UIExchangeCenter>(); }
    bool init() override;

private:
    void request_exchange_data() override;
    void on_http_exchange_data(const WebReply& reply);
    void on_btn_item(const struct_exchange_data& prize);
    void request_exchange(const struct_exchange_data& prize);
    void on_http_exchange(const struct_exchange_data& prize, const WebReply& reply);
    void show_stock(int id, int left_num);

    ScrollView* m_list = nullptr;
    ui::RowPool<UIExchangeItem> m_items;
};

}  // namespace hall
