#include "ui/widgets/ui_button_ex_small.h"

#include "engine/scene/action.h"

namespace hall {

namespace {

constexpr float pressed_scale = 0.9f, zoom_seconds = 0.05f;

void zoom(Node* picture, float from, float to) {
    picture->stopAllActions();
    picture->setScale(from);
    if (from != to) picture->runAction(act::scale_to(zoom_seconds, to));
}

}  // namespace

void UIButtonExSmall::onPressStateChangedToPressed() {
    Button::onPressStateChangedToPressed();
    const bool has_pressed_picture = pressedRenderer()->hasTexture();
    if (has_pressed_picture && !isPressedActionEnabled()) return;
    if (has_pressed_picture) zoom(pressedRenderer(), 1, pressed_scale);
    zoom(normalRenderer(), pressed_scale, pressed_scale);
    shrink_content();
}

void UIButtonExSmall::onPressStateChangedToNormal() {
    Button::onPressStateChangedToNormal();
    const bool eases_back = !m_shrunk.empty() && pressedRenderer()->hasTexture();
    zoom(normalRenderer(), eases_back ? pressed_scale : 1, 1);
    zoom(pressedRenderer(), 1, 1);
    restore_content();
}

void UIButtonExSmall::onPressStateChangedToDisabled() {
    Button::onPressStateChangedToDisabled();
    zoom(normalRenderer(), 1, 1);
    zoom(pressedRenderer(), 1, 1);
    restore_content();
}

// A child may have a scale of its own, as a head picture does, and must come back to that.
void UIButtonExSmall::shrink_content() {
    restore_content();
    const auto shrink = [this](Node* node) {
        m_shrunk.push_back({node, {node->getScaleX(), node->getScaleY()}});
        node->setScale(node->getScaleX() * pressed_scale, node->getScaleY() * pressed_scale);
    };
    shrink(titleRenderer());
    for (Node* child : getChildren()) shrink(child);
}

void UIButtonExSmall::restore_content() {
    for (const auto& [node, scale] : std::exchange(m_shrunk, {})) {
        const bool rescaled_meanwhile = node && node->getScaleX() != scale.x * pressed_scale;
        if (node && !rescaled_meanwhile) node->setScale(scale.x, scale.y);
    }
}

}  // namespace hall
