// The daily tasks, those whose reward waits first. It also keeps the red dot of the lobby's task button.
#pragma once

#include <deque>

#include "account/tasks/task_data.h"
#include "ui/kit/rows.h"
#include "ui/popups/ui_popups.h"

namespace engine {
class Armature;
}

namespace hall {

class UITaskItem;
struct WebReply;

class UITaskDay : public UIPopups {
public:
    // Null without a main layer.
    static UITaskDay* Instance();
    // Never creates it.
    static UITaskDay* GetInstance();
    static void ShowTask(bool show);

    bool init() override;

    void set_tips(Widget* red_dot) { m_red_dot = red_dot; }
    void add_tips_count(int delta);

private:
    UITaskItem* add_item();
    void add_first_open_hint();
    void judge_tips();

    void request_task_data();
    void on_http_task_data(const WebReply& reply);
    void queue_tasks(const json_value& reply);
    void show_first_open_hint();
    void on_schedule_create_item();
    void on_layout();
    void on_clear_item();

    void on_btn_touch_item();
    void on_btn_shade();

    ScrollView* m_list = nullptr;
    ui::RowPool<UITaskItem> m_items;
    std::deque<struct_task_data> m_waiting;  // for a row
    ImageView* m_shade = nullptr;
    Armature* m_hand = nullptr;
    WeakRef<Widget> m_red_dot;
    int m_load_count = 0, m_claimable_count = 0;
};

}  // namespace hall
