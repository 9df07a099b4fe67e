#include "account/tasks/ui_task_item.h"

#include <algorithm>
#include <limits>

#include "account/tasks/ui_task_day.h"
#include "core/store/global_data.h"
#include "core/tools/safe_path.h"
#include "core/tools/tools.h"
#include "lobby/entry/command_bus.h"
#include "ui/effects/ui_gold_rain.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr Color text_color{173, 106, 52};
constexpr Size bar_size{182, 26};
constexpr int least_percent = 17;  // a shorter bar would be narrower than its round ends
constexpr int first_prop_id = 1000;
constexpr auto hide_timer = "hide_message";

std::string picture(const std::string& name) { return "common_new/taskday/" + name + ".png"; }

std::string with_breaks_as(const std::string& text, std::string_view separator) {
    return class_tools::string_replace_key(text, "\\n", separator);
}

// In review mode only the first of several rewards is named.
std::string as_reviewed(const std::string& text, char separator) {
    const auto at = text.find(separator);
    return get_share_global_data()->is_SARFT() && at != text.size() - 1 ? text.substr(0, at) : text;
}

void add_funds(const json_value& changes) {
    auto* store = get_share_global_data();
    for (const auto& change : changes) {
        const int id = change["fund_id"].i32(), count = change["fund_count"].i32();
        if (id == fund_id::gold) {
            store->user_data.add_gold(count);
        } else if (id >= first_prop_id) {
            // Counts are unsigned: a change that takes more than is held stops at nothing instead of wrapping.
            const std::int64_t held = std::int64_t{store->get_prop_count_by_id(id)} + count;
            store->set_prop_count_by_id(id, static_cast<std::uint32_t>(std::clamp<std::int64_t>(
                                                held, 0, std::numeric_limits<std::uint32_t>::max())));
        }
    }
    store->update_user_data();
}

}  // namespace

bool UITaskItem::init() {
    if (!Button::init()) return false;
    loadTextures(picture("item_bg"), picture("item_bg"), picture("item_bg"));
    ui::stretch(this, {780, 104});
    setAnchorPoint(anchor::left);
    ui::on_tap(this, this, &UITaskItem::on_btn_task, ui::Sound::none);

    ui::add_image(this, picture("img_flag"), {60, 0});
    m_shadow = ui::add_image(this, picture("task_type"), {60, 6});
    m_shadow->setOpacity(100);
    m_shadow->setColor({20, 20, 20});
    m_picture = ui::add_image(this, picture("task_type"), {60, 10});

    ui::add_nine_slice(this, picture("progress_back"), bar_size, {206, -20});
    m_progress = ui::add(this, LoadingBar::create(picture("progress")), {206, -20});
    m_progress->setSize(bar_size);
    m_progress_text = ui::add_label(this, "", 20, {255, 255, 200}, {206, -19});

    auto* name_back = ui::add_image(this, "common/taskday/task_name_bg.png", {115, 20}, anchor::left);
    m_name = ui::add_label(name_back, "", 26, text_color, {}, anchor::left);
    auto* reward_back = ui::add_image(this, "common/taskday/award_bg.png", {390, 4}, anchor::left);
    ui::add_image(reward_back, picture("img_gift"), {30, 0});
    m_reward = ui::add_label(reward_back, "", 20, text_color, {58, 0}, anchor::left);

    m_bubble = ui::add_image(this, picture("img_test_bg"), {100, 0}, anchor::left);
    m_bubble->setVisible(false);
    m_description = ui::add_label(m_bubble, "", 24, text_color, {30, 0}, anchor::left);
    m_button = ui::add_button(this, picture("btn_do_task"), {675, 4}, this, &UITaskItem::on_btn_ok);
    return true;
}

void UITaskItem::setTaskData(struct_task_data task) {
    m_task = std::move(task);
    hide_message();
    show_picture();
    m_name->setTextEx(m_task.task_name, 270, text_fit::cut_end);
    m_reward->setText(as_reviewed(with_breaks_as(m_task.reward_name, "\n"), '\n'));
    show_progress();
    show_button();
}

void UITaskItem::show_picture() {
    const auto path = class_global_data::get_game_install_path(package::hall_resources) + m_task.task_logo_url;
    const bool installed = is_safe_path(m_task.task_logo_url) && class_tools::file_exist(path);
    for (auto* image : {m_shadow, m_picture}) image->loadTexture(installed ? path : picture("task_type"));
}

void UITaskItem::show_progress() {
    m_progress_text->setText(format("%d/%d", m_task.curr_count, m_task.complete_count) + m_task.units);
    const bool begun = m_task.curr_count > 0 && m_task.complete_count > 0;
    const auto percent = begun ? std::int64_t{m_task.curr_count} * 100 / m_task.complete_count : 0;
    m_progress->setVisible(begun);
    m_progress->setPercent(begun ? static_cast<int>(std::clamp<std::int64_t>(percent, least_percent, 100)) : 0);
}

void UITaskItem::show_button() {
    const bool to_do = m_task.status == task_status::in_progress,
               to_claim = m_task.status == task_status::reward_waiting;
    m_button->loadTextureNormal(picture(to_do ? "btn_do_task" : to_claim ? "btn_award" : "btn_finish"));
    m_button->setTouchEnabled(to_do || to_claim);
}

void UITaskItem::on_btn_task() {
    if (m_bubble->isVisible()) return hide_message();
    m_on_touch();
    m_description->setTextEx(as_reviewed(m_task.task_desc, '+'), 320, text_fit::wrap);
    m_bubble->setVisible(true);
    scheduleOnce(hide_timer, 4, {this, &UITaskItem::hide_message});
}

void UITaskItem::hide_message() {
    unschedule(hide_timer);
    m_bubble->setVisible(false);
}

void UITaskItem::on_btn_ok() {
    if (m_task.status == task_status::reward_waiting) return request_task_award();
    UITaskDay::ShowTask(false);
    if (!m_task.task_url.empty()) post_task_command(m_task.task_url);
}

void UITaskItem::request_task_award() {
    m_button->loadTextureNormal(picture("btn_awarding"));
    m_button->setTouchEnabled(false);
    static request_purpose claims;
    WebCall(url_id::task_award)
        .with("{TASKID}", m_task.task_id)
        .one_at_a_time(claims)
        .on_finish({this, &UITaskItem::show_button})
        .send(this, [this, claimed = m_task, basis = get_share_global_data()->money_readings.applied()](
                        const WebReply& reply) { on_http_task_award(claimed, reply, basis); });
}

// The reply names what changed. Added to figures that a reading has brought meanwhile, it could count twice, since that
// reading may hold the award already: the server is asked then.
void UITaskItem::on_http_task_award(const struct_task_data& claimed, const WebReply& reply,
                                    request_purpose::number basis) {
    const auto reward = "【" + with_breaks_as(claimed.reward_name, "+") + "】";
    UIHinting::ShowHinting("已成功领取任务奖励" + (get_share_global_data()->is_SARFT() ? "" : reward));
    // A new list may have given the row to another task meanwhile.
    if (m_task.task_id == claimed.task_id && m_task.status == claimed.status) show_successor(reply.data);
    auto* store = get_share_global_data();
    if (store->money_readings.applied() == basis) {
        store->money_readings.apply_now();
        add_funds(reply.data["fundchange"]);
    } else {
        store->request_user_data();
    }
    ui::play_award();
    UIGoldRain::ShowGoldRain();
}

void UITaskItem::show_successor(const json_value& result) {
    auto task = m_task;
    if (result["havenext"].boolean()) {
        const auto& next = result["nexttask"];
        task = struct_task_data::read(next);
        // A task of the same kind follows, so it keeps the unit when the reply leaves it out.
        if (!next.has("units")) task.units = m_task.units;
    } else {
        task.status = result["status"].i32();
    }
    setTaskData(std::move(task));
    auto* popup = UITaskDay::GetInstance();
    if (popup && m_task.status != task_status::reward_waiting) popup->add_tips_count(-1);
}

}  // namespace hall
