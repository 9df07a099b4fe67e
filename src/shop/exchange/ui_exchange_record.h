// The history page of the exchange window. Pulling the list past an end turns the page.
#pragma once

#include "engine/widgets/label.h"
#include "shop/exchange/ui_exchange_page.h"
#include "ui/kit/rows.h"

namespace hall {

struct WebReply;

// One row of the history. Time and order number stay text as received, since they are just
// displayed.
struct struct_exchange_record {
    std::string create_time, fund_name, order_no;
    int status = 0;
};

class UIExchangeRecordItem : public Layout {
public:
    static UIExchangeRecordItem* create() { return make<UIExchangeRecordItem>(); }
    bool init() override;
    void setExchangeRecordData(const struct_exchange_record& record);

private:
    // Created in init, so setExchangeRecordData must not run before it.
    Label *m_time = nullptr, *m_name = nullptr, *m_order = nullptr, *m_status = nullptr;
};

class UIExchangeRecord : public UIExchangePage {
public:
    static UIExchangeRecord* create() { return make<UIExchangeRecord>(); }
    bool init() override;

private:
    // Asks for the page last shown, so reopening returns the player there and not to page 1.
    void request_exchange_data() override { request_exchange_record(m_page); }
    void request_exchange_record(int page);
    void on_http_exchange_record(int page, const WebReply& reply);
    void on_btn_drag_event(ScrollView* sender, ScrollEvent event);
    void layout();

    ScrollView* m_list = nullptr;
    Node* m_empty_mark = nullptr;
    ui::RowPool<UIExchangeRecordItem> m_rows;
    int m_page = 1;  // the one on screen
    // Records on all pages together, as the reply counts them; it decides whether there is a next
    // page.
    int m_total = 0;
    // m_turned_back selects the end that layout jumps to; m_requesting blocks a second request
    // until the first has finished.
    bool m_turned_back = false, m_requesting = false;
};

}  // namespace hall
