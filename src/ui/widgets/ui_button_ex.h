// A button whose caption is cut with "..." to the button's width.
#pragma once

#include "engine/widgets/button.h"
#include "ui/widgets/ui_label_ex.h"

namespace hall {

class UIButtonEx : public Button {
public:
    static UIButtonEx* create() { return make<UIButtonEx>(); }
    bool init() override;

    void setTitleText(const std::string& text) override;
    std::string getTitleText() const override { return m_caption->getText(); }
    void setTitleColor(Color color) override { m_caption->setColor(color); }
    Color getTitleColor() const override { return m_caption->getColor(); }
    void setTitleFontSize(float size) override { m_caption->setFontSize(static_cast<int>(size)); }
    float getTitleFontSize() const override { return static_cast<float>(m_caption->getFontSize()); }
    void setTitleFontName(const std::string& name) override { m_caption->setFontName(name); }
    std::string getTitleFontName() const override { return m_caption->getFontName(); }
    void setOpacity(std::uint8_t opacity) override;

private:
    RefPtr<UILabelEx> m_caption;
};

}  // namespace hall
