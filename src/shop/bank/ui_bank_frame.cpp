#include "shop/bank/ui_bank_frame.h"

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "engine/widgets/slider.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr std::int64_t quick_steps[] = {100'000, 1'000'000, 10'000'000};
constexpr char first_tips[] = "1.左滑动为取出,右滑动为存入\n2.通过\"+\" . \"-\"可以 \"万\" 为单位进行调整";

std::string picture(const std::string& name) { return "common_new/ui_bank/" + name + ".png"; }

std::string tips(int unit) {
    return "1.左滑动为取出,右滑动为存入\n2.通过\"+\"、\"-\"以" + (unit != 0 ? std::to_string(unit) : " \"万\" ") +
           "为单位进行调整";
}

BitmapLabel* add_amount(Node* frame, const std::string& icon_name, float x) {
    auto* icon = ui::add_image(frame, picture(icon_name), {x, 162}, anchor::left);
    return ui::add_bitmap_label(icon, "common/bank_font/num_dt_bxx.fnt", "", {icon->getSize().width + 10, 0},
                                anchor::left);
}

}  // namespace

bool UIBankFrame::init() {
    if (!UIPopups::init()) return false;
    SetSizeP({700, 440});
    SetPopupGui(picture("bank_back"));
    auto* frame = GetPopupGui();

    ui::add_title(frame, "common_new/title/title_bank.png");
    m_tips = ui::add_label(frame, first_tips, 24, {149, 83, 40}, {-300, -120}, anchor::top_left);
    m_carried = add_amount(frame, "bank_gold", -310);
    m_bank = add_amount(frame, "band_saving", 25);
    add_slider(frame);
    m_ok = ui::add_button(frame, picture("btn_bank_close"), {220, -64}, this, &UIBankFrame::on_btn_ok);
    m_controls = {m_slider,
                  m_ok,
                  ui::add_button(frame, picture("btn_add"), {270, 60}, this, &UIBankFrame::on_btn_add),
                  ui::add_button(frame, picture("btn_sub"), {-270, 60}, this, &UIBankFrame::on_btn_sub),
                  ui::add_button(frame, picture("btn_bank_reset"), {0, -64}, this, &UIBankFrame::on_btn_reset),
                  ui::add_button(frame, picture("btn_quick_get"), {-220, -64}, this, &UIBankFrame::on_btn_open_quick)};
    add_quick_panel(frame);
    return true;
}

void UIBankFrame::add_slider(Node* frame) {
    m_slider = ui::add(frame, Slider::create(), {0, 60});
    m_slider->loadBarTexture(picture("slider_back"));
    m_slider->loadProgressBarTexture(picture("slider"));
    m_slider->loadBallTexture(picture("btn_slider"));
    m_slider->setScale9Enabled(true);
    m_slider->setSize({428, 80});
    m_slider->setChangeListener({this, &UIBankFrame::on_slider_changed});
}

void UIBankFrame::add_quick_panel(Node* frame) {
    m_quick_panel = ui::add_image(frame, picture("img_quick_bg"), {0, 35});
    m_quick_panel->setTouchEnabled(true);
    m_quick_panel->setVisible(false);
    for (int i = 0; i < std::ssize(m_quick_buttons); ++i) {
        const auto name = format("btn_quick_%d", i + 1);
        m_quick_buttons[i] = ui::add_button(m_quick_panel, picture(name), {(i - 1) * 200, 12}, this,
                                            [this, i] { on_btn_quick(quick_steps[i]); });
        m_quick_buttons[i]->loadTextureDisabled(picture(name + "_1"));
    }
}

bool UIBankFrame::open_for_query() {
    if (!openPopups()) return false;
    lock_for_query();
    return true;
}

void UIBankFrame::lock_for_query() {
    for (auto* amount : {m_carried, m_bank}) amount->setText("正在查询...");
    set_controls_touchable(false);
    m_quick_panel->setVisible(false);
}

void UIBankFrame::show_balances(std::int64_t carried, std::int64_t bank, int unit, bool into_store) {
    m_split = {carried, bank, unit};
    m_tips->setText(tips(unit));
    show_split();
    set_controls_touchable(true);
    if (!into_store) return;

    auto* store = get_share_global_data();
    store->user_data.body_gold = carried;
    store->user_data.bank_gold = bank;
    store->set_self_gold(carried);
}

void UIBankFrame::confirm_carried(std::int64_t carried) {
    m_split.confirm(carried);
    update_gold();
    set_controls_touchable(true);
}

void UIBankFrame::set_controls_touchable(bool touchable) {
    for (auto* control : m_controls) control->setTouchEnabled(touchable);
}

void UIBankFrame::on_slider_changed() {
    m_split.set_bank_percent(m_slider->getPercent());
    update_gold();
}

void UIBankFrame::on_btn_add() {
    m_split.save_step();
    show_split();
}

void UIBankFrame::on_btn_sub() {
    m_split.take_step();
    show_split();
}

void UIBankFrame::on_btn_quick(std::int64_t step) {
    m_split.take_to_multiple_of(step);
    show_split();
}

void UIBankFrame::on_btn_open_quick() { m_quick_panel->setVisible(!m_quick_panel->isVisible()); }

void UIBankFrame::on_btn_reset() {
    m_split.reset();
    show_split();
}

void UIBankFrame::on_btn_ok() {
    const auto withdrawal = m_split.withdrawal();
    if (withdrawal == 0) {
        closePopups();
    } else {
        request_access_gold(std::abs(withdrawal), withdrawal > 0 ? Transfer::take_out : Transfer::save);
    }
}

void UIBankFrame::on_btn_close() {
    if (!closePopups()) return;
    ui::play_click();
    UILoading::ShowLoading(false);
}

void UIBankFrame::show_split() {
    update_gold();
    if (m_split.total() > 0) m_slider->setPercent(m_split.bank_percent());
}

void UIBankFrame::update_gold() {
    m_carried->setText(class_tools::convert_gold_tostring(m_split.carried(), gold_format::grouped));
    m_bank->setText(class_tools::convert_gold_tostring(m_split.bank(), gold_format::grouped));
    const auto withdrawal = m_split.withdrawal();
    m_ok->loadTextureNormal(picture(withdrawal > 0   ? "btn_bank_get"
                                    : withdrawal < 0 ? "btn_bank_save"
                                                     : "btn_bank_close"));
    on_judge_bank_gold();
}

void UIBankFrame::on_judge_bank_gold() {
    for (std::size_t i = 0; i < m_quick_buttons.size() && i < std::size(quick_steps); ++i) {
        ui::set_enabled(m_quick_buttons[i], m_split.bank() >= quick_steps[i]);
    }
}

}  // namespace hall
