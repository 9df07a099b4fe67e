// The profile page's nickname and sex, which turn into a form for the one change that an account is allowed.
#pragma once

#include "core/hall.h"
#include "engine/widgets/layout.h"

namespace engine {
class CheckBox;
class Label;
}  // namespace engine

namespace hall {

class UIEditBox;

class UIChangeUserName : public Layout {
public:
    static UIChangeUserName* create() { return make<UIChangeUserName>(); }
    bool init() override;

    void on_btn_change_cancel() { set_editing(false); }

private:
    void add_display();
    void add_form();
    CheckBox* add_sex_box(const std::string& caption, float x, bool male);
    void set_editing(bool editing);
    void select_sex(bool male);
    void on_update_user_data();

    void on_btn_change_name();
    void on_btn_save_name();
    void on_btn_change_ok(const std::string& nickname, int sex);
    void on_changed(const std::string& nickname, int sex);

    Layout *m_display = nullptr, *m_form = nullptr;
    Label *m_name = nullptr, *m_sex = nullptr;
    UIEditBox* m_box = nullptr;
    CheckBox *m_boy = nullptr, *m_girl = nullptr;
};

}  // namespace hall
