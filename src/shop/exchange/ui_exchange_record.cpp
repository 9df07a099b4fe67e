/*
 * Pages through the exchange history, 20 records at a time, with a single page in the list at
 * once. Showing the page or pulling the list past an end leads to request_exchange_record, and the
 * reply replaces the rows, the total and the page number together. Since m_page changes with the
 * reply alone, a failed request leaves number and rows in step.
 */
#include "shop/exchange/ui_exchange_record.h"

#include "ui/panel.h"

namespace hall {

namespace {

constexpr int page_size = 20;
constexpr Size row_size{756, 50};

// Any status besides 1 and 2 reads "未知", so a further status needs its own case here.
const char* status_text(int status) {
    constexpr int in_review = 1, delivered = 2;
    if (status == in_review) return "等待审核";
    return status == delivered ? "已经发放" : "未知";
}

}  // namespace

bool UIExchangeRecordItem::init() {
    if (!Layout::init()) return false;
    setSize(row_size);
    constexpr Color brown{148, 103, 44};
    m_time = ui::add_label(this, "", 24, brown, {125, 50});
    m_name = ui::add_label(this, "", 24, brown, {340, 50});
    m_order = ui::add_label(this, "", 24, brown, {530, 50});
    m_status = ui::add_label(this, "", 24, brown, {680, 50});
    ui::add_image(this, "common_new/exchange/line.png", {row_size.width / 2, 26});
    return true;
}

void UIExchangeRecordItem::setExchangeRecordData(const struct_exchange_record& record) {
    m_time->setText(record.create_time);
    m_name->setText(record.fund_name);
    m_order->setText(record.order_no);
    m_status->setText(status_text(record.status));
}

bool UIExchangeRecord::init() {
    if (!init_page({782, 430}, UIExchangeData::Mode::gold_and_tickets)) return false;
    auto* back = ui::add_nine_slice(this, "common_new/exchange/record_gui.png", getSize(), getSize().centre());
    ui::add_image(back, "common_new/exchange/record_title.png", {0, 177});
    m_list = ui::add_scroll_view(back, {row_size.width, 360}, {-378, -209});
    m_list->setBounceEnabled(true);
    m_list->setScrollListener({this, &UIExchangeRecord::on_btn_drag_event});
    m_empty_mark = ui::add_image(back, "common_new/no_exchange_data.png");
    m_empty_mark->setVisible(false);
    return true;
}

void UIExchangeRecord::on_btn_drag_event(ScrollView*, ScrollEvent event) {
    if (event == ScrollEvent::pulled_top && m_page > 1) request_exchange_record(m_page - 1);
    // With 45 records, pages 1 and 2 may go on (20 and 40 are below 45), and page 3 may not (60 is
    // not).
    if (event == ScrollEvent::pulled_bottom && m_page * page_size < m_total) request_exchange_record(m_page + 1);
}

void UIExchangeRecord::request_exchange_record(int page) {
    // std::exchange sets the flag and returns its old value, so a pull during a running request is
    // dropped. on_finish clears the flag; if it stayed set, no page would load again.
    if (std::exchange(m_requesting, true)) return;
    WebCall(url_id::exchange_records)
        .with("{PAGENO}", page)
        .with("{PAGESIZE}", page_size)
        .busy_if_slow()
        .strict()
        .hint_failure("获取兑换记录失败,请稍后再试", "解析兑换记录失败")
        .on_finish({this, [this] { m_requesting = false; }})
        .send(this, [this, page](const WebReply& reply) { on_http_exchange_record(page, reply); });
}

void UIExchangeRecord::on_http_exchange_record(int page, const WebReply& reply) {
    std::vector<struct_exchange_record> records;
    // A page holds what it asked for and no more.
    for (const auto& entry : reply.data["list"].first(page_size, "兑换记录")) {
        records.push_back(
            {entry["create_time"].str(), entry["fund_name"].str(), entry["order_no"].str(), entry["status"].i32()});
    }
    m_total = reply.data["count"].i32();
    // A reload of the same page keeps the earlier direction. Going from page 3 to page 2 sets the
    // flag, and layout then shows the bottom of page 2, where page 3 joins on.
    if (page != m_page) m_turned_back = page < m_page;
    m_page = page;

    m_empty_mark->setVisible(records.empty());
    m_rows.release_all();
    for (const auto& record : records) m_rows.take(m_list)->setExchangeRecordData(record);
    layout();
}

// The list goes on from the end that touches the page that was left.
void UIExchangeRecord::layout() {
    ui::place_in_grid(m_list, m_rows, {.cell = row_size, .first = {0, 80}});
    if (m_turned_back) {
        m_list->jumpToBottom();
    } else {
        m_list->jumpToTop();
    }
}

}  // namespace hall
