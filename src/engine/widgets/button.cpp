/*
 * Stacks three pictures and a title as parts of one widget and shows one picture at a time, as the
 * press state changes. Loading a picture or moving the anchor ends in onSizeChanged, which centres
 * the parts and stretches the pictures over the button. While no disabled picture is given, that
 * part borrows the normal one.
 */
#include "engine/widgets/button.h"

#include "engine/scene/action.h"

namespace engine {

namespace {

constexpr float pressed_scale = 1.06f;
constexpr Color greyed{150, 150, 150};

}  // namespace

Button* Button::create(const std::string& normal) {
    auto* button = make<Button>();
    button->loadTextureNormal(normal);
    return button;
}

Button::Button()
    : m_normal(ImageView::create()),
      m_pressed(ImageView::create()),
      m_disabled(ImageView::create()),
      m_title(Label::create()) {
    for (Node* part : std::initializer_list<Node*>{m_normal, m_pressed, m_disabled, m_title}) addPart(part);
    Widget::setTouchEnabled(true);
    showOnly(m_normal, 1);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    loadTextureNormal(normal);
    loadTexturePressed(pressed);
    loadTextureDisabled(disabled);
}

void Button::loadTextureNormal(const std::string& file) {
    m_normal->loadTexture(file);
    // A nine-slice of 200 by 60 keeps that size when a picture of 40 by 40 is loaded; a plain
    // button becomes 40 by 40.
    if (!m_nine_slice || getSize().empty()) resize(m_normal->getTextureSize());
    // The borrowed picture must follow, or the disabled look would still show the old normal one.
    if (!m_has_disabled_picture) loadTextureDisabled({});
    Button::onSizeChanged();
}

void Button::loadTexturePressed(const std::string& file) {
    m_pressed->loadTexture(file);
    Button::onSizeChanged();
}

void Button::loadTextureDisabled(const std::string& file) {
    // Set first, since the lines below and setColor choose by it.
    m_has_disabled_picture = !file.empty();
    m_disabled->loadTexture(m_has_disabled_picture ? file : m_normal->shownPicture());
    m_disabled->setColor(m_has_disabled_picture ? getColor() : greyed);
    Button::onSizeChanged();
}

void Button::setScale9Enabled(bool enabled) {
    m_nine_slice = enabled;
    for (auto* picture : {m_normal, m_pressed, m_disabled}) picture->setScale9Enabled(enabled);
}

void Button::setCapInsets(Rect insets) {
    for (auto* picture : {m_normal, m_pressed, m_disabled}) picture->setCapInsets(insets);
}

void Button::setColor(Color color) {
    Widget::setColor(color);
    m_normal->setColor(color);
    m_pressed->setColor(color);
    // A borrowed picture keeps its grey, which is all that sets it apart from the normal one.
    if (m_has_disabled_picture) m_disabled->setColor(color);
}

void Button::setAnchorPoint(Point anchor) {
    Widget::setAnchorPoint(anchor);
    Button::onSizeChanged();
}

void Button::onSizeChanged() {
    const Point centre = getLocalBounds().centre();
    m_title->setPosition(centre);
    for (auto* picture : {m_normal, m_pressed, m_disabled}) {
        picture->setPosition(centre);
        picture->setSize(getSize());
    }
}

// A pressed button still reports its normal picture.
std::string Button::shownPicture() const { return (isBright() ? m_normal : m_disabled)->shownPicture(); }

void Button::onPressStateChangedToNormal() { showOnly(m_normal, 1); }

void Button::onPressStateChangedToPressed() {
    if (!m_pressed->hasTexture()) return showOnly(m_normal, pressed_scale);
    showOnly(m_pressed, 1);
    // Must come after showOnly, which stops the picture's actions and sets the scale of 1 that the
    // swelling starts from.
    if (m_pressed_action) m_pressed->runAction(act::scale_to(0.05f, pressed_scale));
}

void Button::onPressStateChangedToDisabled() { showOnly(m_disabled, 1); }

void Button::showOnly(ImageView* shown, float scale) {
    for (auto* picture : {m_normal, m_pressed, m_disabled}) picture->setVisible(picture == shown);
    // A swelling still under way would go on changing the scale set below.
    shown->stopAllActions();
    shown->setScale(scale);
}

}  // namespace engine
