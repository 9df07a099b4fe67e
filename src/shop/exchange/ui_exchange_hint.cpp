/*
 * Shows the name of the goods and the code from an exchange, with buttons to copy the code or open
 * the help page. ShowExchangeHint opens the popup and then fills in the two labels that init has
 * created. The class keeps the code nowhere else, so on_btn_copy takes it from the label.
 */
#include "shop/exchange/ui_exchange_hint.h"

#include "account/events/ui_activity.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "ui/panel.h"
#include "ui/widgets/ui_rich_text.h"

namespace hall {

namespace {

constexpr int how_to_redeem_message = 13;

}  // namespace

void UIExchangeHint::ShowExchangeHint(const std::string& goods_name, const std::string& code) {
    auto* popup = ui::instance<UIExchangeHint>();
    // Without a popup the call ends here and the code is not shown.
    if (!popup) return;
    popup->openPopups(true);
    popup->set_exchange_hint(goods_name, code);
}

bool UIExchangeHint::init() {
    if (!UIPopups::init()) return false;
    SetSizeP({566, 330});
    SetPopupGui("common_new/exchange/redpacket_hint_bg.png");

    auto* frame = GetPopupGui();
    constexpr Color brown{163, 105, 67}, red{227, 4, 4};
    ui::add_label(frame, "已成功提取：", 30, brown, {42, 98}, anchor::right);
    m_name = ui::add_label(frame, "", 30, red, {27, 98}, anchor::left);
    ui::add_label(frame, "您的红包码为：", 30, brown, {42, 58}, anchor::right);
    m_code = ui::add_label(frame, "", 30, red, {27, 58}, anchor::left);

    auto* notice = ui::add(frame, UIRichText::create("Arial", 26, brown, 470), {-235, 10});
    // The instructions are looked up once, while the popup is built; the two red labels change
    // with each code.
    notice->setText(get_share_global_data()->get_common_message_value(how_to_redeem_message));

    ui::add_button(frame, "common_new/exchange/btn_copy.png", {-140, -100}, this, &UIExchangeHint::on_btn_copy);
    ui::add_button(frame, "common_new/exchange/btn_exchange.png", {140, -100}, this, &UIExchangeHint::on_btn_help);
    return true;
}

void UIExchangeHint::set_exchange_hint(const std::string& goods_name, const std::string& code) {
    m_name->setText(goods_name);
    m_code->setText(code);
}

void UIExchangeHint::on_btn_copy() {
    // Copies exactly the text on screen, so anything added to this label would end up on the
    // pasteboard too.
    class_tools::copy_to_pasteboard(m_code->getText());
    UIHinting::ShowHinting("成功复制到粘贴板，请前往公共号兑换！");
}

void UIExchangeHint::on_btn_help() { UIActivity::ShowActivity(true, "show_item:RedPacket"); }

}  // namespace hall
