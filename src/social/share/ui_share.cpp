#include "social/share/ui_share.h"

#include "social/share/wechat_share.h"
#include "ui/panel.h"

namespace hall {

void UIShare::ShowShare(const std::string& text) {
    auto* popup = ui::instance<UIShare>();
    if (!popup) return;
    popup->show_share(text);
    ui::raise_to_top(popup);
}

void UIShare::show_share(const std::string& text) {
    openPopups(false);
    m_label->setText(text);
}

bool UIShare::init() {
    if (!UIPopups::init()) return false;
    SetPopupGui("common_new/share/gui.png");
    SetSizeP({566, 358});

    auto* frame = GetPopupGui();
    ui::add_title(frame, "common_new/title/title_achieve.png");
    m_label = ui::add_text_area(frame, "", 20, {187, 114, 35}, {500, 0}, {0, -55});
    m_btn_timeline = add_target("timeline", {-143, -163});
    m_btn_wechat = add_target("wechat", {-55, -163});
    auto* share = ui::add_plain_button(frame, "common_new/share/btn_share.png", {186, -127}, this, &UIShare::on_btn_ok);
    ui::stretch(share, {118, 64});
    on_btn_target(m_btn_timeline);
    return true;
}

Button* UIShare::add_target(const std::string& name, Point position) {
    const auto stem = "common_new/share/" + name;
    auto* button = ui::add(GetPopupGui(), Button::create(), position, anchor::bottom_left);
    button->loadTextures(stem + "_enabled.png", stem + "_enabled.png", stem + "_disabled.png");
    button->setSize({80, 80});
    ui::on_tap(button, this, &UIShare::on_btn_target);
    return button;
}

void UIShare::on_btn_target(Widget* chosen) {
    for (auto* button : {m_btn_wechat, m_btn_timeline}) button->setBright(button == chosen);
}

void UIShare::on_btn_ok() {
    const int scene = m_btn_timeline->isBright() ? wechat_share::timeline : wechat_share::chat;
    if (wechat_share::share_text(m_label->getText(), scene)) closePopups(false);
}

}  // namespace hall
