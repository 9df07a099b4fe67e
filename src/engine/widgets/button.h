// A picture to tap, with a look for each press state and an optional title.
#pragma once

#include "engine/widgets/image_view.h"
#include "engine/widgets/label.h"

namespace engine {

class Button : public Widget {
public:
    static Button* create(const std::string& normal = {});
    Button();

    // The button takes the normal picture's size, unless it is a nine-slice that has one; all three fill it.
    void loadTextures(const std::string& normal, const std::string& pressed = {}, const std::string& disabled = {});
    void loadTextureNormal(const std::string& file);
    void loadTexturePressed(const std::string& file);
    void loadTextureDisabled(const std::string& file);
    void setScale9Enabled(bool enabled);
    void setCapInsets(Rect insets);
    // The pressed picture swells a little. A button without one always does.
    void setPressedActionEnabled(bool enabled) { m_pressed_action = enabled; }
    bool isPressedActionEnabled() const { return m_pressed_action; }

    virtual void setTitleText(const std::string& text) { m_title->setText(text); }
    virtual std::string getTitleText() const { return m_title->getText(); }
    virtual void setTitleColor(Color color) { m_title->setColor(color); }
    virtual Color getTitleColor() const { return m_title->getColor(); }
    virtual void setTitleFontSize(float size) { m_title->setFontSize(static_cast<int>(size)); }
    virtual float getTitleFontSize() const { return static_cast<float>(m_title->getFontSize()); }
    virtual void setTitleFontName(const std::string& name) { m_title->setFontName(name); }
    virtual std::string getTitleFontName() const { return m_title->getFontName(); }

    void setColor(Color color) override;
    void setAnchorPoint(Point anchor) override;
    std::string shownText() const override { return m_title->getText(); }
    std::string shownPicture() const override;
    // Its pictures and title are its own, not children.
    void addNativeUse(NativeUse& use) const override {
        for (const Node* part : {static_cast<const Node*>(m_normal), static_cast<const Node*>(m_pressed),
                                 static_cast<const Node*>(m_disabled), static_cast<const Node*>(m_title)}) {
            part->addNativeUse(use);
        }
    }

    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    // Without a disabled picture the normal one is shown greyed.
    void onPressStateChangedToDisabled() override;

protected:
    void onSizeChanged() override;

    // The three pictures. They are sized to fill the button, so their resting scale is 1.
    ImageView* normalRenderer() const { return m_normal; }
    ImageView* pressedRenderer() const { return m_pressed; }
    ImageView* disabledRenderer() const { return m_disabled; }
    Label* titleRenderer() const { return m_title; }

private:
    void showOnly(ImageView* shown, float scale);

    ImageView *m_normal, *m_pressed, *m_disabled;
    Label* m_title;
    bool m_pressed_action = false, m_nine_slice = false, m_has_disabled_picture = false;
};

}  // namespace engine
