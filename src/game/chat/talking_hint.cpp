/*
 * Switches a plate between hidden, recording and failure. Both visible states pass through show(),
 * which begins with hide() and so starts from a plate without running actions.
 */
#include "game/chat/talking_hint.h"

#include "game/chat/chat_bar.h"
#include "ui/panel.h"

namespace hall {

bool talking_hint::init() {
    if (!ImageView::init()) return false;
    loadTexture(chat_picture("talking_back"));
    m_logo = ui::add_image(this, {});
    m_level = ui::add(this, Sprite::create(), {35, 0});
    m_label = ui::add_label(this, "", 20, {255, 255, 255}, {0, -60});
    // hide() uses m_level, so it has to come after the children are made.
    hide();
    return true;
}

void talking_hint::show_recording() {
    show("talking_logo_1", {-35, 0});
    m_level->setVisible(true);
    m_level->runAction(loop_chat_frames("talking", 6, 0.2f));
    show_seconds(0);
}

void talking_hint::show_seconds(int seconds) { m_label->setText(format("%d\"", seconds)); }

void talking_hint::show_failure(const std::string& text) {
    show("talking_logo_2", {0, 10});
    m_label->setText(text);
    runAction(act::sequence({act::delay(2), act::hide()}));
}

void talking_hint::hide() {
    // This also cancels the two-second timer of an earlier failure, which would otherwise hide a
    // recording begun in the meantime.
    stopAllActions();
    m_level->stopAllActions();
    m_level->setVisible(false);
    setVisible(false);
}

void talking_hint::show(const std::string& logo, Point logo_position) {
    hide();
    m_logo->loadTexture(chat_picture(logo));
    m_logo->setPosition(logo_position);
    setVisible(true);
}

}  // namespace hall
