/*
 * Draws the strip of money amounts and holds several extras that start hidden. The page that owns
 * the strip switches on those it wants, after init. The amounts are written once at the start and
 * again at each update_self_data notification, and the VIP text follows them only while it is
 * shown.
 */
#include "shop/window/ui_shop_user_data.h"

#include "account/profile/ui_user_center.h"
#include "core/store/global_data.h"
#include "core/tools/date.h"
#include "core/tools/tools.h"
#include "shop/window/ui_shop.h"
#include "ui/panel.h"
#include "ui/widgets/ui_rich_text.h"

namespace hall {

namespace {

constexpr const char* vip_names[fund_id::vip_level_count] = {"白银会员", "黄金会员", "白金会员", "钻石会员"};

void open_page(const std::string& address) {
    if (get_share_global_data()->is_SARFT()) return;
    // Without an address nothing opens, but the click still sounds. The buttons that lead here are
    // made with Sound::none, or it would sound twice.
    if (!address.empty()) class_tools::open_url(address);
    ui::play_click();
}

void on_btn_pack() { UIUserCenter::ShowTab(user_tab::props); }
void on_btn_manualpay() { open_page(get_share_global_data()->get_manualpay_address()); }

}  // namespace

void UIShopUserData::on_btn_manual() { open_page(get_share_global_data()->get_feedback_address()); }

bool UIShopUserData::init() {
    if (!Layout::init()) return false;
    setSize({770, 60});

    m_gold = add_amount("common_new/shop/img_gold.png", 90);
    m_ingot = add_amount("common_new/shop/img_ingot.png", 270);
    // Same place as the ingots, so only one of the two may be visible at a time.
    m_beans = add_amount("common_new/shop/img_beans.png", 270);
    m_hint = ui::add_image(this, "common_new/shop/img_hint.png", {495, 30});
    m_vip_text = ui::add(this, UIRichText::create("Arial", 18, {249, 246, 222}, 240), {}, anchor::left);
    m_pack = ui::add_button(this, "common_new/shop/pack.png", {390, 30}, {&on_btn_pack});
    m_manual_pay =
        ui::add_button(this, "common_new/shop/btn_manual.png", {700, 28}, {&on_btn_manualpay}, ui::Sound::none);
    m_customer_service =
        ui::add_button(this, "common_new/shop/btn_cus.png", {700, 28}, {&on_btn_manual}, ui::Sound::none);

    // The beans are hidden through their parent, so that the box and icon go with the number.
    for (Node* extra :
         std::initializer_list<Node*>{m_beans->getParent(), m_hint, m_vip_text, m_pack, m_customer_service}) {
        extra->setVisible(false);
    }
    m_manual_pay->setVisible(get_share_global_data()->pay_mask & pay_bit::manual);

    ui::observe(this, notification::update_self_data, &UIShopUserData::on_update_user_data);
    // Fills the labels now, without waiting for the first notification.
    on_update_user_data();
    return true;
}

BitmapLabel* UIShopUserData::add_amount(const std::string& icon, float x) {
    auto* box = ui::add_image(this, "common_new/shop/label_bg.png", {x, 30});
    ui::add_image(box, icon, {-65, 0});
    return ui::add_bitmap_label(box, "common/shop/num_dtsz.fnt", "", {-45, 0}, anchor::left);
}

void UIShopUserData::show_customer_service() {
    // Both buttons stand at the same spot, so this one has to go whatever pay_mask says.
    m_manual_pay->setVisible(false);
    m_customer_service->setVisible(true);
}

void UIShopUserData::switch_user_shop(int tab) {
    if (tab != shop_tab::beans) return;
    m_ingot->getParent()->setVisible(false);
    m_beans->getParent()->setVisible(true);
}

void UIShopUserData::on_show_vip_status() {
    m_vip_text->setVisible(true);
    update_vip_text();
}

void UIShopUserData::on_update_user_data() {
    const auto& user = get_share_global_data()->user_data;
    m_gold->setText(class_tools::get_stringNum(user.body_gold));
    m_ingot->setText(class_tools::get_stringNum(user.ingot));
    m_beans->setText(std::to_string(user.beans));
    if (m_vip_text->isVisible()) update_vip_text();
}

void UIShopUserData::update_vip_text() {
    const auto* store = get_share_global_data();
    // Level 0 means no VIP. Levels count from 1, so level 2 takes vip_names[1].
    if (const int level = store->get_self_vip()) {
        const auto expiry = date_text(store->get_status_time_by_id(fund_id::vip(level)));
        // The second tag returns to the text's own colour: f9f6de is the 249, 246, 222 given in
        // init.
        m_vip_text->setText(
            format("%s<color value=0xfff8e967>%s<color value=0xfff9f6de>过期", vip_names[level - 1], expiry.c_str()));
    } else {
        m_vip_text->setText("您还不是会员或会员已过期，\n赶紧开通吧！");
    }
    // The text hangs below its box, so this centres it on the strip whether it takes one line or two.
    m_vip_text->setPosition({364, 31 + m_vip_text->getSize().height});
}

}  // namespace hall
