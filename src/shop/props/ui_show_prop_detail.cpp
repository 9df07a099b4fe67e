/*
 * Shows a prop, a prize or a right in one popup whose title, button and text lines depend on the
 * type. ShowPropDetail opens the popup, stores the caller's callback and fills in the details. The
 * action button closes the popup in the way that leads to on_call_back, which runs the stored
 * callback; on_btn_close closes it without asking for that.
 */
#include "shop/props/ui_show_prop_detail.h"

#include "shop/props/prop_picture.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr Color text_color{162, 105, 67};

bool is_sent_to_phone(int prize_id) { return prize_id == 2005 || prize_id == 2006 || prize_id == 2015; }

std::string button_picture(PropDetailType type) {
    return format("common/item_detail/btn_type_%d.png", static_cast<int>(type));
}

// A right has no count, so its remaining time takes the line. A count of 5 reads "库存：5" for a
// prize and "数量：5" for a shop or bag item.
std::string count_line(PropDetailType type, int count, const std::string& text) {
    if (type == PropDetailType::right) return text;
    return (type == PropDetailType::prize ? "库存：" : "数量：") + std::to_string(count);
}

std::string description(PropDetailType type, int id, const struct_prop_data& prop) {
    const auto* store = get_share_global_data();
    if (type == PropDetailType::right) {
        struct_status_data status;
        store->get_status_data_by_id(id, status);
        return status.desc;
    }
    // Prizes sent to a phone replace the usual description: the player sees the bound number to
    // check before exchanging, or learns that none is bound.
    if (type != PropDetailType::prize || !is_sent_to_phone(id)) return prop.desc;
    const auto& phone = store->user_data.phone;
    if (phone.empty()) return "账号暂未绑定手机号码，无法兑换该奖品";
    return "账号绑定手机号【" + phone + "】兑换" + prop.name + "，请仔细核对手机号码";
}

}  // namespace

void UIShowPropDetail::ShowPropDetail(int id, int count, const std::string& text, PropDetailType type,
                                      Callback<> on_ok) {
    auto* popup = ui::instance<UIShowPropDetail>();
    // The callback and contents are replaced only after the popup has opened; when it does not
    // open, it keeps those it had.
    if (!popup || !popup->openPopups()) return;
    popup->m_on_ok = std::move(on_ok);
    popup->show_Data_Type(id, count, text, type);
}

bool UIShowPropDetail::init() {
    if (!UIPopups::init()) return false;
    SetSizeP({540, 330});
    SetPopupGui("common_new/item_detail/item_detail_back.png");
    set_close_callback({this, &UIShowPropDetail::on_call_back});

    auto* frame = GetPopupGui();
    m_title = ui::add_title(frame, "");
    // `true` is what sets this close apart from on_btn_close. The button is silent because
    // on_call_back plays the click.
    m_action = ui::add_button(
        frame, button_picture(PropDetailType::shop), {0, -115}, this, [this] { closePopups(true); }, ui::Sound::none);
    auto* circle = ui::add_image(frame, "common_new/item_detail/item_circle.png", {-236, 70}, anchor::left);
    m_icon = ui::add_image(circle, "", {circle->getSize().width / 2, 0});
    m_name = ui::add_label(frame, "", 20, text_color, {-90, 102}, anchor::left);
    m_count = ui::add_label(frame, "", 20, text_color, {-90, 72}, anchor::left);
    m_price = ui::add_label(frame, "", 20, text_color, {-90, 42}, anchor::left);
    auto* plate = ui::add_image(frame, "common_new/item_detail/hint_back.png", {0, -35});
    m_description =
        ui::add_text_area(plate, "", 20, {255, 248, 218}, {450, 70}, {}, anchor::centre, HorizontalAlignment::left);
    return true;
}

void UIShowPropDetail::show_Data_Type(int id, int count, const std::string& text, PropDetailType type) {
    struct_prop_data prop;
    get_share_global_data()->get_prop_data_by_id(id, prop);
    // A prop in the bag that cannot be used gets the button picture of a right. Only the picture
    // differs; the tap takes the same path.
    const bool nothing_to_do = type == PropDetailType::bag && !prop.use;

    m_title->loadTexture(format("common/title/title_item_type_%d.png", static_cast<int>(type)));
    m_icon->loadTexture(prop_picture(id));
    m_name->setText(prop.name);
    m_count->setText(count_line(type, count, text));
    // For a right this text is a remaining time, not a price, so the line is filled but shown only
    // for shop items and prizes.
    m_price->setText("价格：" + text);
    m_price->setVisible(type == PropDetailType::shop || type == PropDetailType::prize);
    m_description->setText(description(type, id, prop));
    m_action->loadTextureNormal(button_picture(nothing_to_do ? PropDetailType::right : type));
}

void UIShowPropDetail::on_btn_close() {
    // The click is tied to the result, so a close that did not happen stays silent.
    if (closePopups()) ui::play_click();
}

void UIShowPropDetail::on_call_back() {
    m_on_ok();
    ui::play_click();
}

}  // namespace hall
