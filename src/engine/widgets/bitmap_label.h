// Text in a bitmap font (a ".fnt" file). Characters that the font lacks come from the system's face.
#pragma once

#include "engine/widgets/widget.h"

namespace engine {

class BitmapFont;

class BitmapLabel : public Widget {
public:
    static BitmapLabel* create(const std::string& font_file = {}, const std::string& text = {});

    void setFntFile(const std::string& file);
    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }

    std::string shownText() const override { return m_font ? m_text : std::string(); }
    void addNativeUse(NativeUse& use) const override { use.addText(m_text.size()); }

protected:
    void draw(Renderer& renderer, const Transform& transform) override;

private:
    std::shared_ptr<const BitmapFont> m_font;
    std::string m_text;
    std::u32string m_characters;
};

}  // namespace engine
