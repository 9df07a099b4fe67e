#include "account/tasks/ui_task_day.h"

#include "account/tasks/ui_task_item.h"
#include "account/tasks/ui_task_user_data.h"
#include "core/store/global_data.h"
#include "engine/animation/armature.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr int z_order = 113;
constexpr Size list_size{804, 460};
constexpr std::size_t rows_in_advance = 20, rows_per_batch = 5, rows_in_view = 4;
// Each is a row; a day has a few dozen.
constexpr std::size_t most_tasks = 200;
constexpr auto create_timer = "create_item", hint_seen_setting = "open_task";

int own_game() {
    const auto* store = get_share_global_data();
    const auto& groups = store->game_items;
    return groups.empty() || groups.front().list.empty() ? store->get_kind_id() : groups.front().list.front();
}

}  // namespace

UITaskDay* UITaskDay::Instance() { return ui::instance<UITaskDay>(z_order); }

UITaskDay* UITaskDay::GetInstance() { return ui::find_instance<UITaskDay>(); }

void UITaskDay::ShowTask(bool show) {
    auto* popup = Instance();
    if (!popup) return;
    if (show) {
        popup->openPopups(false);
        popup->on_clear_item();
        popup->request_task_data();
    } else {
        popup->closePopups(false);
    }
}

bool UITaskDay::init() {
    if (!UIPopups::init()) return false;
    SetPopupGui("common_new/taskday/gui.png");
    SetSizeP({820, 538});
    auto* frame = GetPopupGui();
    ui::add(frame, UITaskUserData::create(), {-390, -264});
    m_list = ui::add_scroll_view(frame, list_size, {-400, -205});
    while (m_items.size() < rows_in_advance) m_items.take([this] { return add_item(); });
    m_items.release_all();
    add_first_open_hint();
    ui::add_title(frame, "common_new/title/title_task_day.png");
    return true;
}

UITaskItem* UITaskDay::add_item() {
    auto* item = ui::add(m_list, UITaskItem::create());
    item->set_call_back({this, &UITaskDay::on_btn_touch_item});
    return item;
}

void UITaskDay::add_first_open_hint() {
    m_shade = ui::add_nine_slice(GetPopupGui(), "common_new/taskday/zhezhao.png", list_size, {0, 22});
    ui::on_tap(m_shade, this, &UITaskDay::on_btn_shade, ui::Sound::none);
    m_shade->setVisible(false);
    m_hand = ui::add(GetPopupGui(), Armature::create("common/taskday/dh_xiaoshou.ExportJson"), {0, -150});
    m_hand->setVisible(false);
}

void UITaskDay::add_tips_count(int delta) {
    m_claimable_count += delta;
    judge_tips();
}

void UITaskDay::judge_tips() {
    if (m_red_dot) m_red_dot->setVisible(m_claimable_count > 0);
}

void UITaskDay::request_task_data() {
    daily_task_list().busy_if_slow().send(this, &UITaskDay::on_http_task_data);
    m_claimable_count = 0;
}

void UITaskDay::on_http_task_data(const WebReply& reply) {
    on_clear_item();
    queue_tasks(reply.data);
    if (++m_load_count == 1 && m_waiting.size() > rows_in_view) show_first_open_hint();
    schedule(create_timer, 0.1f, {this, &UITaskDay::on_schedule_create_item});
    on_schedule_create_item();
    judge_tips();
    m_list->jumpToTop();
}

void UITaskDay::queue_tasks(const json_value& reply) {
    const auto tasks = reply.first(most_tasks, "每日任务");
    for (const int status : {task_status::reward_waiting, task_status::in_progress, task_status::done}) {
        for (const auto& entry : tasks) {
            auto task = struct_task_data::read(entry);
            if (task.status == status && task.can_be_done_here(own_game())) m_waiting.push_back(std::move(task));
        }
    }
    m_claimable_count =
        static_cast<int>(std::ranges::count(m_waiting, task_status::reward_waiting, &struct_task_data::status));
}

void UITaskDay::show_first_open_hint() {
    if (get_share_global_data()->get_config_value(hint_seen_setting, "0") != "0") return;
    m_shade->setVisible(true);
    m_hand->playByIndex(0);
    m_hand->setVisible(true);
}

void UITaskDay::on_schedule_create_item() {
    for (std::size_t made = 0; made < rows_per_batch && !m_waiting.empty(); ++made) {
        m_items.take([this] { return add_item(); })->setTaskData(std::move(m_waiting.front()));
        m_waiting.pop_front();
    }
    on_layout();
    if (m_waiting.empty()) unschedule(create_timer);
}

void UITaskDay::on_layout() { ui::place_in_grid(m_list, m_items, {.cell = {list_size.width, 116}, .first = {10, 56}}); }

void UITaskDay::on_clear_item() {
    m_items.release_all();
    m_waiting.clear();
}

void UITaskDay::on_btn_touch_item() {
    for (auto* item : m_items) item->hide_message();
}

void UITaskDay::on_btn_shade() {
    get_share_global_data()->set_config_value(hint_seen_setting, "1");
    m_shade->setVisible(false);
    m_hand->stop();
    m_hand->setVisible(false);
}

}  // namespace hall
