/*
 * Shows the player's nickname and sex in two layouts, a read-only display and an edit form, of
 * which set_editing() leaves exactly one visible. Saving runs through a check, a question and a
 * web request to on_changed(), which writes the result into the shared store.
 * on_update_user_data() fills both layouts from that store, at init and at each update_self_data,
 * so new values must be in the store before it runs. The store keeps the nickname as GBK, and the
 * widgets get it as UTF-8.
 */
#include "account/profile/ui_change_user_name.h"

#include "account/profile/profile_look.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "engine/widgets/check_box.h"
#include "ui/panel.h"
#include "ui/widgets/ui_custom_image.h"

namespace hall {
namespace {

using namespace profile_look;

// Captions, values and sex boxes share these rows, so the two rows stay where they are when
// display and form swap.
constexpr float name_y = 67, sex_y = 27, value_x = 81;
// The alter and the save button both sit here, which works because their layouts are not visible
// together.
constexpr Point button_place{425, 50};
constexpr int question_message = 1;

std::string own_nickname() { return class_tools::gbk2utf(get_share_global_data()->user_data.nickname); }

// Null when the nickname will do.
const char* objection_to(const std::string& nickname) {
    if (class_tools::have_special_characters(nickname)) return "昵称中不允许包含特殊字符";
    if (nickname.empty()) return "昵称不能为空";
    if (nickname.size() > 24) return "昵称不能超过24个字符";
    return nullptr;
}

}  // namespace

bool UIChangeUserName::init() {
    if (!Layout::init()) return false;
    setSize({480, 98});
    ui::add_image(this, picture("label_nickname"), {11, name_y}, anchor::left);
    ui::add_image(this, picture("label_sex"), {11, sex_y}, anchor::left);
    add_display();
    add_form();
    // Touches both layouts, so it has to come after add_display() and add_form().
    set_editing(false);

    ui::observe(this, notification::update_self_data, &UIChangeUserName::on_update_user_data);
    // The observer reacts to later notifications only; the first fill is made by hand.
    on_update_user_data();
    return true;
}

void UIChangeUserName::add_display() {
    m_display = ui::add_layout(this);
    m_name = ui::add_label(m_display, "", 20, ink, {value_x, name_y}, anchor::left);
    m_sex = ui::add_label(m_display, "", 20, ink, {value_x, sex_y}, anchor::left);
    ui::add_button(m_display, picture("btn_alter"), button_place, this, &UIChangeUserName::on_btn_change_name);
}

void UIChangeUserName::add_form() {
    m_form = ui::add_layout(this);
    auto* plate = ui::add_nine_slice(m_form, "common_new/edit_back.png", {286, 38}, {value_x, name_y}, anchor::left);
    ui::add_image(plate, picture("img_edit"), {18, 0});
    m_box = ui::add_edit_box(m_form, "", 20, ink, {250, 40}, {113, 47});
    m_box->setInputMode(InputMode::single_line);
    m_box->setMaxLength(50);
    m_boy = add_sex_box("男", value_x, true);
    m_girl = add_sex_box("女", 196, false);
    ui::add_button(m_form, picture("btn_save"), button_place, this, &UIChangeUserName::on_btn_save_name);
}

CheckBox* UIChangeUserName::add_sex_box(const std::string& caption, float x, bool male) {
    auto* box = ui::add(m_form, CheckBox::create(), {x, sex_y}, anchor::left);
    box->loadTextures(picture("disabled"), picture("disabled"), picture("selected"));
    // A tap sets both boxes, which makes them one choice: the girl's box calls select_sex(false),
    // and that clears the boy's. `male` is captured by value because the tap comes long after this
    // method has returned.
    ui::on_tap(box, this, [this, male] { select_sex(male); });
    ui::add_label(m_form, caption, 22, ink, {x + 40, sex_y}, anchor::left);
    return box;
}

void UIChangeUserName::set_editing(bool editing) {
    m_display->setVisible(!editing);
    m_form->setVisible(editing);
}

void UIChangeUserName::select_sex(bool male) {
    m_boy->setSelectedState(male);
    m_girl->setSelectedState(!male);
}

void UIChangeUserName::on_update_user_data() {
    // A face_sex other than sex_id::female counts as male, in the display and in the form.
    const bool male = get_share_global_data()->user_data.face_sex != sex_id::female;
    m_name->setText(own_nickname());
    m_box->setText(own_nickname());
    m_sex->setText(male ? "男" : "女");
    select_sex(male);
}

void UIChangeUserName::on_btn_change_name() {
    if (get_share_global_data()->is_change_name()) return UIHinting::ShowHinting("您已修改过昵称或性别，无法重复操作");
    UIHinting::ShowHinting("温馨提示：昵称和性别只允许修改1次");
    set_editing(true);
    // Refills the form from the store, since a cancelled edit leaves its text and choice in the
    // widgets.
    on_update_user_data();
}

// The question carries what was checked: a reload of the player's data can reset the form behind it.
void UIChangeUserName::on_btn_save_name() {
    const auto* store = get_share_global_data();
    const auto nickname = m_box->getText();
    // One box is enough to ask, as select_sex() keeps the two opposite.
    const int sex = m_girl->getSelectedState() ? sex_id::female : sex_id::male;
    // An unchanged form closes before objection_to() is asked, so a stored nickname is not judged
    // again and no request is sent.
    if (nickname == own_nickname() && sex == store->user_data.face_sex) return set_editing(false);
    if (const char* objection = objection_to(nickname)) return UIHinting::ShowHinting(objection);
    UIMessageBoxEx::ShowMessageBox({.text = store->get_common_message_value(question_message),
                                    .ok_text = "修改",
                                    .on_ok = {this, [this, nickname, sex] { on_btn_change_ok(nickname, sex); }},
                                    .on_cancel = {this, &UIChangeUserName::on_btn_change_cancel}});
}

void UIChangeUserName::on_btn_change_ok(const std::string& nickname, int sex) {
    // Static, so that requests from different instances of this row count as the same purpose.
    static request_purpose changes;
    WebCall(url_id::nickname_change)
        .one_at_a_time(changes)
        .with_encoded("{NEWNICKNAME}", nickname)
        .with("{NEWSEX}", sex)
        .busy()
        .hint_failure("修改昵称失败...", "修改昵称失败...({STATUS})", "解析修改昵称失败...")
        .strict([] { UIHinting::ShowHinting("解析修改昵称时发生错误..."); })
        .send(this, [this, nickname, sex] { on_changed(nickname, sex); });
}

void UIChangeUserName::on_changed(const std::string& nickname, int sex) {
    auto* store = get_share_global_data();
    // The store is written first because on_update_user_data() below reads these fields back. The
    // row thus shows the new values without waiting for the answer to request_user_data().
    store->user_data.nickname = class_tools::utf2gbk(nickname);
    store->user_data.face_sex = sex;
    store->add_user_right(right_bit::name_changed);
    store->request_user_data();
    UIHinting::ShowHinting("昵称性别修改成功");
    on_update_user_data();
    set_editing(false);
}

}  // namespace hall
