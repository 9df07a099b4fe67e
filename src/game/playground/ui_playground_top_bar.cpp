#include "game/playground/ui_playground_top_bar.h"

#include "account/settings/ui_setting.h"
#include "account/tasks/ui_task_day.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "shop/window/ui_shop.h"
#include "ui/kit/amounts.h"
#include "ui/panel.h"

namespace hall {
namespace {

constexpr float row_y = 5, amount_width = 88;

std::string picture(const std::string& name) { return "common_new/ui_playground/" + name + ".png"; }

}  // namespace

UIPlaygroundTopBar::UIPlaygroundTopBar(const Handlers& handlers) {
    const float width = visible_size().width, left = static_cast<int>(-width / 2);
    const bool has_shop = get_share_global_data()->have_module_shop();
    ui::add_nine_slice(this, picture("gui_top"), {width, 100});

    ui::add_button(this, picture("btn_return"), {left + 40, row_y}, handlers.on_return);
    m_gold = add_money_plate(left + 160, "img_gold", shop_tab::gold);
    m_ingot = add_money_plate(left + 340, "img_ingot", shop_tab::ingot);
    m_ingot->getParent()->setVisible(has_shop);
    ui::add_button(this, picture("btn_bank"), {left + (has_shop ? 470 : 290), row_y}, handlers.on_bank);

    const bool narrow = width < 960;
    const float gap = narrow ? 0 : 30, setting_x = width / 2 - (narrow ? 40 : 60), task_x = setting_x - gap - 60;
    ui::add_button(this, picture("btn_setting"), {setting_x, row_y}, [] { UISetting::ShowSetting(true); });
    ui::add_button(this, picture("btn_task"), {task_x, row_y}, [] { UITaskDay::ShowTask(true); });
    m_quick_start =
        ui::add_button(this, picture("btn_quick_start"), {task_x - gap - 140, row_y}, handlers.on_quick_start);

    ui::observe(this, notification::update_self_data, &UIPlaygroundTopBar::on_update_user_data);
    on_update_user_data();
}

BitmapLabel* UIPlaygroundTopBar::add_money_plate(float x, const std::string& icon, int shop_tab) {
    const bool has_shop = get_share_global_data()->have_module_shop();
    auto* plate =
        ui::add_plain_button(this, picture("img_gold_bg"), {x, row_y}, [shop_tab] { UIShop::ShowTab(shop_tab); });
    plate->loadTexturePressed(picture("img_gold_bg"));
    plate->setTouchEnabled(has_shop);
    ui::add_image(plate, picture(icon), {-65, -1});
    ui::add_image(plate, picture("btn_add"), {64, -2})->setVisible(has_shop);
    return ui::add_bitmap_label(plate, "common/ui_playground/num_dtsz.fnt", "", {-40, 0}, anchor::left);
}

void UIPlaygroundTopBar::set_in_game(bool in_game) {
    m_quick_start->loadTextureNormal(picture(in_game ? "btn_quick_start_2" : "btn_quick_start"));
}

void UIPlaygroundTopBar::on_update_user_data() {
    const auto& user = get_share_global_data()->user_data;
    ui::show_amount(m_gold, ui::gold_text(user.gold), amount_width);
    ui::show_amount(m_ingot, class_tools::get_stringNum(user.ingot), amount_width);
}

}  // namespace hall
