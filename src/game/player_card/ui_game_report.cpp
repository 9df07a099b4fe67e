/*
 * Fills a popup with the other players at the table and sends the selected ones to the game frame
 * as one report. ShowGameReport rebuilds the names, starts with collusion as the kind and opens
 * the popup; taps then change the kind or the selection. The brightness of a name button is itself
 * the selection, read back by selected_ids, so code that changes that brightness also changes whom
 * the report names. The kind decides how many names are needed: exactly one, or at least two for
 * collusion.
 */
#include "game/player_card/ui_game_report.h"

#include "core/tools/tools.h"
#include "game/player_card/game_panel.h"
#include "ui/panel.h"
#include "ui/widgets/ui_button_ex.h"

namespace hall {

namespace {

// The kinds count from 1. The others are about exactly one player.
constexpr int collusion = 3;

struct NameColors {
    Color selected, unselected;
};
constexpr NameColors after_tap{{197, 239, 255}, {190, 132, 101}}, after_reset{{255, 255, 255}, {155, 155, 155}};

void select(Button* name, bool selected, const NameColors& colors) {
    name->setBright(selected);
    name->setTitleColor(selected ? colors.selected : colors.unselected);
}

Button* name_button(const tagUserData& user) {
    auto* button = UIButtonEx::create();
    button->loadTextures("common_new/report/btn_name_0.png", {}, "common_new/report/btn_name_1.png");
    ui::stretch(button, {350, 68});
    button->setTitleFontSize(30);
    button->setTitleText(class_tools::gbk2utf(user.nickname));
    button->setBright(false);
    return button;
}

}  // namespace

UIGameReport* UIGameReport::Instance() { return game_panel<UIGameReport>(101); }

void UIGameReport::ShowGameReport(int target_id) {
    if (auto* popup = Instance()) popup->show_game_report(target_id);
}

bool UIGameReport::init() {
    if (!UIPopups::init()) return false;
    SetPopupGui("common_new/report/gui.png");
    SetSizeP({639, 389});
    auto* back = ui::add_image(GetPopupGui(), "common_new/report/back.png", {0, 30});

    // The index is turned into a kind by adding 1, so i = 2 gives 3, which is collusion. The
    // buttons stand 50 apart, at heights 110, 60 and 10.
    for (int i = 0; i < std::ssize(m_kinds); ++i) {
        m_kinds[i] = ui::add_plain_button(back, format("common/report/btn_report_check_%d.png", i),
                                          {-190, 110 - 50 * i}, this, [this, i] { on_btn_report_type(i + 1); });
        m_kinds[i]->loadTextureDisabled(format("common/report/btn_report_%d.png", i));
    }
    ui::add_image(back, "common_new/report/line.png", {-75, 0});
    m_note = ui::add_label(back, "", 20, {206, 89, 48}, {-290, -100}, anchor::left);
    ui::add_image(back, "common_new/report/drag_bg.png", {-65, -135}, anchor::bottom_left);
    m_list = ui::add_scroll_view(back, {354, 268}, {-62, -133});

    m_ok = ui::add_button(back, "common_new/report/btn_ok_0.png", {125, -173}, this, &UIGameReport::on_btn_ok);
    m_ok->loadTextureDisabled("common_new/report/btn_ok_1.png");
    ui::add_button(back, "common_new/report/btn_cancel.png", {-125, -173}, this, &UIGameReport::on_btn_cancel);
    return true;
}

void UIGameReport::show_game_report(int target_id) {
    // m_names holds raw pointers to buttons that live in m_list, so the two are emptied together.
    m_list->removeAllChildren();
    m_names.clear();
    if (!table_user(target_id)) return;
    m_target_id = target_id;
    list_players();
    // Choosing the kind selects the target among the names, so the target id and the list must be
    // ready before this.
    on_btn_report_type(collusion);
    openPopups();
}

void UIGameReport::list_players() {
    auto* frame = get_share_global_data()->get_game_frame();
    const int chairs = std::min(frame->get_room_data().chair_count, table_seats::most_chairs);
    std::vector<Node*> rows;
    for (int chair = 0; chair < chairs; ++chair) {
        const auto* user = frame->get_user_data(chair);
        // Empty chairs and the own player get no button, so neither can be selected.
        if (!user || user == frame->get_self_user_data()) continue;
        auto* button = m_names[user->user_id] = ui::add(m_list, name_button(*user));
        ui::on_tap(button, this, &UIGameReport::on_btn_name);
        rows.push_back(button);
    }
    ui::place_in_grid(m_list, rows, {.cell = {350, 70}, .first = {175, 35}});
}

// The ids come out in ascending order, because m_names is a map keyed by user id.
std::vector<int> UIGameReport::selected_ids() const {
    std::vector<int> ids;
    for (const auto& [id, name] : m_names) {
        if (name->isBright()) ids.push_back(id);
    }
    return ids;
}

void UIGameReport::on_btn_report_type(int kind) {
    m_kind = kind;
    for (int each = 1; auto* button : m_kinds) button->setBright(each++ == kind);
    // A single selected name survives a change of kind. With none or several, the selection falls
    // back to the target: coming from collusion with two names, just the target stays selected.
    // New names all start dark, so opening the popup also takes this path.
    if (selected_ids().size() != 1) {
        for (const auto& [id, name] : m_names) select(name, id == m_target_id, after_reset);
    }
    // At most one name is selected here, which is too few for collusion, so OK stays off until
    // on_btn_name counts a second one.
    ui::set_enabled(m_ok, kind != collusion);
    m_note->setTextEx(kind == collusion ? "注：合作作弊请至少选择两名玩家" : "", 193, text_fit::wrap);
}

void UIGameReport::on_btn_name(Widget* tapped) {
    // For collusion a tap toggles one name and the count decides about OK. For the other kinds a
    // tap moves the selection to the tapped name, so exactly one stays selected and OK needs no
    // change.
    if (m_kind == collusion) {
        select(static_cast<Button*>(tapped), !tapped->isBright(), after_tap);
        ui::set_enabled(m_ok, selected_ids().size() > 1);
    } else {
        for (const auto& [id, name] : m_names) select(name, name == tapped, after_tap);
    }
}

void UIGameReport::on_btn_ok() {
    ui::set_shown(this, false);
    const auto ids = selected_ids();
    auto* frame = get_share_global_data()->get_game_frame();
    // The popup is already hidden here, so a selection that does not fit the kind closes it
    // without sending anything.
    if (!frame || (m_kind == collusion ? ids.size() < 2 : ids.size() != 1)) return;

    struct_report_unit report{.count = static_cast<int>(ids.size()), .kind = m_kind};
    std::ranges::copy(ids, report.user_ids.begin());
    if (!frame->send_user_report(report)) UIHinting::ShowHinting("网络异常，举报未能发出，请重试");
}

void UIGameReport::on_btn_cancel() { ui::set_shown(this, false); }

}  // namespace hall
