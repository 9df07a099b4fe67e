#include "account/rewards/ui_task_guide_item.h"

#include "ui/panel.h"
#include "ui/widgets/ui_rich_text.h"

namespace hall {

namespace {

constexpr auto claiming_picture = "btn_item_61";

std::string file_of(const std::string& picture) { return "common_new/taskguide/" + picture + ".png"; }

}  // namespace

bool UITaskGuideItem::init() {
    if (!Layout::init()) return false;
    setSize({730, 104});
    ui::add_image(this, file_of("task_back"), {365, 52});
    ui::add_image(this, file_of("task_flag"), {65, 52});
    m_picture = ui::add(this, ImageView::create(), {65, 57});
    m_title = ui::add(this, UIRichText::create("Arial", 25, {173, 106, 52}), {120, 88});
    m_description = ui::add(this, UIRichText::create("Arial", 22, {179, 125, 82}), {120, 50});
    m_button = ui::add_button(this, file_of(claiming_picture), {630, 52});
    ui::stretch(m_button, {180, 68});
    return true;
}

void UITaskGuideItem::setItemdata(const std::string& picture, const std::string& title,
                                  const std::string& description) {
    m_picture->loadTexture(file_of(picture));
    set_texts(title, description);
}

void UITaskGuideItem::set_texts(const std::string& title, const std::string& description) {
    m_title->setText(title);
    m_description->setText(description);
}

void UITaskGuideItem::set_action(ui::TapHandler handler, ui::Sound sound) {
    ui::on_tap(m_button, std::move(handler), sound);
}

void UITaskGuideItem::set_button(const std::string& picture, bool touchable) {
    m_button_picture = picture;
    m_touchable = touchable;
    show_button();
}

void UITaskGuideItem::set_claiming(bool claiming) {
    m_claiming = claiming;
    show_button();
}

bool UITaskGuideItem::invites_tap() const { return isVisible() && m_button->isTouchEnabled(); }

void UITaskGuideItem::show_button() {
    m_button->loadTextureNormal(file_of(m_claiming ? claiming_picture : m_button_picture));
    m_button->setTouchEnabled(m_touchable && !m_claiming);
}

}  // namespace hall
