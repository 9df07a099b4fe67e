#include "ui/widgets/ui_load_animation.h"

#include "engine/scene/action.h"
#include "ui/kit/layout.h"

namespace hall {

bool UILoadAnimation::init() {
    if (!Layout::init()) return false;
    m_spinner = ui::add_image(this, "common_new/loading/Loading.png");
    m_spinner->runAction(act::forever(act::rotate_by(1, 360)));
    m_label = ui::add_label(this, "", 22, {246, 241, 181}, {0, -50});
    auto* again = ui::add_plain_button(this, "common_new/loading/loading_again.png", {}, this,
                                       &UILoadAnimation::on_btn_again, ui::Sound::none);
    ui::stretch(again, {132, 54});
    m_again = again;
    switchType(spinning);
    return true;
}

void UILoadAnimation::switchType(int type) {
    if (type != spinning && type != try_again) return;
    m_spinner->setVisible(type == spinning);
    m_label->setVisible(type == spinning);
    ui::set_shown(m_again, type == try_again);
}

}  // namespace hall
