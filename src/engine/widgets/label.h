// Text in the system's face. Its size follows its text, or is its text area.
#pragma once

#include "engine/render/text_layout.h"
#include "engine/widgets/widget.h"

namespace engine {

enum class HorizontalAlignment { left, centre, right };
enum class VerticalAlignment { top, centre, bottom };

class Label : public Widget {
public:
    static Label* create(const std::string& text = {}, int font_size = 20);

    void setText(const std::string& text);
    const std::string& getText() const { return m_text; }
    void setFontSize(int size);
    int getFontSize() const { return m_font_size; }
    // Every name maps to the one face with Chinese.
    void setFontName(const std::string& name) { m_font_name = name; }
    const std::string& getFontName() const { return m_font_name; }

    // The text wraps at the width; lines below the height are left out. A side of 0 follows the text.
    void setTextAreaSize(Size area);
    void setSize(Size size) override { setTextAreaSize(size); }
    // A centred text that wraps gets lines of even length.
    void setTextHorizontalAlignment(HorizontalAlignment alignment);
    void setTextVerticalAlignment(VerticalAlignment alignment) { m_vertical = alignment; }
    // Of all the lines, whatever the area.
    Size getTextSize() const { return m_layout.size; }

    std::string shownText() const override { return m_text; }
    void addNativeUse(NativeUse& use) const override { use.addText(m_text.size()); }

protected:
    void draw(Renderer& renderer, const Transform& transform) override;

private:
    void layOut();
    void balance();

    std::string m_text, m_font_name = "Arial";
    int m_font_size = 20;
    Size m_area;
    HorizontalAlignment m_horizontal = HorizontalAlignment::left;
    VerticalAlignment m_vertical = VerticalAlignment::top;
    TextLayout m_layout;
};

}  // namespace engine
