// A row of the daily tasks: progress, reward, the button that leads to the task or claims it, and a description bubble.
#pragma once

#include "account/tasks/task_data.h"
#include "core/tools/request_purpose.h"
#include "engine/widgets/button.h"

namespace hall {

class UILabelEx;
struct WebReply;

class UITaskItem : public Button {
public:
    static UITaskItem* create() { return make<UITaskItem>(); }
    bool init() override;

    void setTaskData(struct_task_data task);
    struct_task_data getTaskData() const { return m_task; }
    // Runs just before the row opens its bubble.
    void set_call_back(Callback<> callback) { m_on_touch = std::move(callback); }
    void hide_message();

private:
    void show_picture();
    void show_progress();
    void show_button();

    void on_btn_task();
    void on_btn_ok();
    void request_task_award();
    void on_http_task_award(const struct_task_data& claimed, const WebReply& reply, request_purpose::number basis);
    void show_successor(const json_value& result);

    struct_task_data m_task;
    ImageView *m_picture = nullptr, *m_shadow = nullptr, *m_bubble = nullptr;
    UILabelEx *m_name = nullptr, *m_description = nullptr;
    Label *m_reward = nullptr, *m_progress_text = nullptr;
    LoadingBar* m_progress = nullptr;
    Button* m_button = nullptr;
    Callback<> m_on_touch;
};

}  // namespace hall
