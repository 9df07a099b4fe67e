// The reward centre's rows: which are listed, in what state and where.
#include "account/rewards/ui_task_guide.h"

#include "account/events/ui_luck_wheel.h"
#include "account/profile/ui_user_center.h"
#include "account/rewards/ui_task_guide_item.h"
#include "account/tasks/ui_task_day.h"
#include "core/store/global_data.h"
#include "core/tools/date.h"
#include "shop/offers/ui_first_shop.h"
#include "shop/vip/ui_vip_shop.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr Size list_size{730, 404};
// Rows are placed by these numbers in place_rows(): top_row_y is where the first row goes when the
// list fits, bottom_margin where it starts when it scrolls.
constexpr float row_step = 118, bottom_margin = 6, top_row_y = 292;
// States of the stored comment setting; prepare_comment_row() drops the row for other values.
constexpr int comment_area = 2, comment_unwritten = 0, comment_written = 1;

// Among the common messages.
namespace message {
constexpr int timeline = 2, bind = 3, comment = 5, update = 6, first_charge = 7, luck_wheel = 8, vip_sign_in = 9;
}

class_global_data& store() { return *get_share_global_data(); }
std::string text_of(int message_id) { return store().get_common_message_value(message_id); }
// The first tag colours the text, the second sets the colour of what follows it, so the pieces can
// be joined in one description.
std::string stressed(const std::string& text) { return "<color value=0xffe8590c>" + text + "<color value=0xffb37d52>"; }
bool award_taken(int level) { return store().get_prop_status(fund_id::vip_award_taken(level)); }

std::string vip_offer_text() {
    struct_vip_data highest;
    // Without data for this VIP level the offer keeps its title and button but has no description.
    if (!store().get_vip_data_by_id(fund_id::vip_diamond, highest)) return {};
    return "开通会员每日最高领取" + stressed(std::to_string(highest.award)) + "金币奖励";
}

}  // namespace

// Texts and picture names of one row, gathered so that add_row() calls stay readable.
struct UITaskGuide::RowLook {
    std::string picture, title, description, button;
};

bool UITaskGuide::init() {
    if (!UIPopups::init()) return false;
    ui::adopt_instance(this);
    SetPopupGui("common_new/taskguide/gui.png");
    SetSizeP({770, 464});
    ui::add_title(GetPopupGui(), "common_new/title/title_task_guide.png");
    m_list = ui::add_scroll_view(GetPopupGui(), list_size, {-365, -204});
    // Each possible row is created here, wanted or not. Later updates only choose, fill and place
    // them, so the member pointers stay valid for select_rows().
    add_rows();
    add_vip_rows();

    // A client that was just installed has updated nothing.
    if (store().get_config_int(update_setting) == 0) store().set_config_int(update_setting, store().version);
    ui::observe(this, notification::update_self_data, &UITaskGuide::on_update_user_data);
    // Fills the list right away, as the observer hears only of later changes.
    on_update_user_data();
    return true;
}

void UITaskGuide::add_rows() {
    using enum ui::Sound;
    // The messages are read while the rows are made, so these descriptions stay as they are until
    // the guide is built again.
    m_tasks = add_row({"task_mask", "每日任务", "每日完成对局任务都可以获得丰厚奖励", "btn_look"},
                      [] { UITaskDay::ShowTask(true); });
    m_comment = add_row({"img_comment", "评论有奖", text_of(message::comment), "btn_comment"},
                        {this, &UITaskGuide::request_comment_award}, none);
    m_update =
        add_row({"upgrade", "更新礼包", text_of(message::update), claim_button}, {this, &UITaskGuide::on_btn_update});
    m_timeline = add_row({"timeline", "分享有礼", text_of(message::timeline), share_button},
                         {this, &UITaskGuide::on_btn_timeline}, none);
    m_invite = add_row({"wechat", "好友邀请", "可以通过微信邀请好友一起参与游戏", "btn_item_16"},
                       {this, &UITaskGuide::on_btn_invite}, none);
    m_first_charge = add_row(
        {"img_new_player", "新手礼包", text_of(message::first_charge), claim_button},
        [] { UIFirstShop::ShowFirstShop(); }, none);
    m_bind = add_row({"bind_mask", "微信绑定", text_of(message::bind), "btn_item_18"},
                     [] { UIUserCenter::ShowTab(user_tab::profile); });
    m_luck_wheel = add_row({"signin", "每日幸运转盘", text_of(message::luck_wheel), "btn_signin"},
                           {this, &UITaskGuide::on_btn_luck_wheel});
}

void UITaskGuide::add_vip_rows() {
    for (int level = 1; level <= fund_id::vip_level_count; ++level) {
        // Levels count from 1, the array from 0. `level` is captured by value, since the loop
        // variable is gone when the button is tapped. The description stays empty until
        // prepare_vip_award_row() fills it.
        m_vip_awards[level - 1] = add_row({format("vip_logo_%d", level), "会员奖励", "", claim_button},
                                          {this, [this, level] { request_vip_award(level); }});
    }
    m_vip_offer =
        add_row({"vip_logo_0", "会员奖励", vip_offer_text(), "btn_item_58"}, [] { UIVipShop::ShowVipShop(true); });
    m_vip_sign_in = add_row({"vip_logo", "会员签到", text_of(message::vip_sign_in), claim_button},
                            {this, &UITaskGuide::on_btn_luck_wheel});
}

UITaskGuideItem* UITaskGuide::add_row(const RowLook& look, ui::TapHandler action, ui::Sound sound) {
    auto* row = ui::add(m_list, UITaskGuideItem::create());
    row->setItemdata(look.picture, look.title, look.description);
    row->set_action(std::move(action), sound);
    row->set_button(look.button);
    // m_rows lists every row, so that layout() can also hide those that are not selected.
    return m_rows.emplace_back(row);
}

void UITaskGuide::on_update_user_data() {
    // Goes first because it updates the rows' buttons, and update_tips() then asks the rows
    // whether they invite a tap.
    layout();
    update_tips();
}

void UITaskGuide::update_tips() {
    // The dot is optional; without one there is nothing to update.
    if (!m_red_dot) return;
    const auto any_waits = [](const auto& rows) { return std::ranges::any_of(rows, &UITaskGuideItem::invites_tap); };
    // Only the VIP awards, the comment, first-charge and update rows can light the dot.
    m_red_dot->setVisible(any_waits(m_vip_awards) || any_waits(std::array{m_comment, m_first_charge, m_update}));
}

void UITaskGuide::layout() {
    const auto selected = select_rows();
    // Rows left out keep their old position but are hidden, so they do not show through the placed
    // ones.
    for (auto* row : m_rows) row->setVisible(std::ranges::count(selected, row) > 0);
    place_rows(selected);
}

UITaskGuide::Rows UITaskGuide::select_rows() {
    Rows rows;
    // The module test stands first, so the row is prepared only if its module is on. The same goes
    // for the update row. The order of the insertions is the order in which place_rows() receives
    // them.
    if (store().have_module(module_bit::comment) && prepare_comment_row()) rows.push_back(m_comment);
    if (store().have_module_update() && prepare_update_row()) rows.push_back(m_update);
    if (store().have_module_sign()) rows.push_back(m_luck_wheel);
    if (store().have_module_first_shop() && store().user_data.pay_count < 1) rows.push_back(m_first_charge);
    if (store().have_module_bind_wechat() && !store().is_bind_wechat()) rows.push_back(m_bind);
    if (store().have_module_vip()) select_vip_rows(rows);
    if (store().have_module_share_wechat()) rows.insert(rows.end(), {m_timeline, m_invite});
    if (store().have_module(module_bit::task)) rows.push_back(m_tasks);
    return rows;
}

// With the sign-in module the luck wheel pays the members' daily awards.
void UITaskGuide::select_vip_rows(Rows& rows) {
    const bool member = store().get_self_vip() != 0;
    if (store().have_module_sign()) {
        // One row stands for the awards of all levels here; its button is active only while an
        // award waits. Nobody but members sees it, and the return also keeps the VIP offer and the
        // single award rows out of the list.
        const bool waits = store().get_vip_status();
        m_vip_sign_in->set_button(waits ? claim_button : claimed_button, waits);
        if (member) rows.push_back(m_vip_sign_in);
        return;
    }
    if (!member) rows.push_back(m_vip_offer);
    // Two passes put awards still to be taken ahead of those already taken. With levels 1 and 3
    // held and level 1 taken, level 3 is added first, then level 1.
    for (const bool taken : {false, true}) {
        for (int level = 1; level <= fund_id::vip_level_count; ++level) {
            // The first test skips levels the player does not hold, the second those that belong
            // to the other pass.
            if (!store().get_prop_status(fund_id::vip(level)) || award_taken(level) != taken) continue;
            prepare_vip_award_row(level);
            rows.push_back(m_vip_awards[level - 1]);
        }
    }
}

// False when there is no such reward now.
bool UITaskGuide::prepare_comment_row() {
    if (store().lobby_base_info.area_id != comment_area || !store().is_newest_version()) return false;
    // A stored version above the newest one withholds the row; an equal one does not.
    if (store().get_config_int("comment_version") > store().newest_version) return false;
    const int state = store().get_config_int(comment_setting);
    // Once the comment is written the button claims the award; before that it leads to writing
    // one.
    m_comment->set_button(state == comment_written ? claim_button : "btn_item_60");
    return state == comment_unwritten || state == comment_written;
}

bool UITaskGuide::prepare_update_row() {
    m_update->set_button(store().is_newest_version() ? claim_button : "btn_item_59");
    // Compared as unsigned, because a version with its top bit set comes out of the int setting as
    // a negative number and would otherwise rank below all others. With 5 handled and 6 newest the
    // row is listed; with 6 handled it is not.
    const auto handled = static_cast<std::uint32_t>(store().get_config_int(update_setting));
    return handled < static_cast<std::uint32_t>(store().newest_version);
}

void UITaskGuide::prepare_vip_award_row(int level) {
    auto* row = m_vip_awards[level - 1];
    // A taken award keeps its row, but with the claimed picture and an inactive button.
    row->set_button(award_taken(level) ? claimed_button : claim_button, !award_taken(level));
    struct_vip_data vip;
    // Without data for the level the row keeps its present texts; the button is already right.
    if (!store().get_vip_data_by_id(fund_id::vip(level), vip)) return;
    const auto expiry = date_text(store().get_status_time_by_id(fund_id::vip(level)));
    row->set_texts(vip.name, "每日可领" + stressed(std::to_string(vip.award)) + "金币，" + stressed(expiry) + "到期");
}

// A list that scrolls has the row selected last at its bottom; one that fits has it on top.
void UITaskGuide::place_rows(Rows rows) {
    // `rows` is a copy, so the caller's order is untouched.
    std::ranges::reverse(rows);
    const float height = bottom_margin + row_step * static_cast<float>(rows.size());
    // Three rows give 6 + 3 * 118 = 360, which fits into 404, and stand at 292, 174 and 56. Four
    // give 478 and scroll: they start at 6 and climb to 360, so the row selected first is on top.
    const bool scrolls = height >= list_size.height;
    float y = scrolls ? bottom_margin : top_row_y;
    for (auto* row : rows) {
        row->setPosition({0, y});
        y += scrolls ? row_step : -row_step;
    }
    m_list->setInnerContainerSize({list_size.width, height});
    // The jump follows the resizing because the top depends on the new height.
    m_list->jumpToTop();
}

void UITaskGuide::on_btn_luck_wheel() {
    // The guide closes before the wheel opens. Both the wheel's row and the members' sign-in row
    // end here.
    closePopups(false);
    UILuckWheel::ShowUILuckWheel(true);
}

}  // namespace hall
