// A text in several colours: "<color value=0xaarrggbb>" colours what follows it. It hangs down from its position.
#pragma once

#include <string_view>
#include <vector>

#include "core/hall.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"

namespace hall {

struct struct_rich_text_item {
    std::uint8_t alpha = 255;
    Color color;
    std::string text;
};

class UIRichText : public Layout {
public:
    // A width of 0 is no limit, and a line height of 0 is the font size.
    static UIRichText* create(const std::string& font_name, float font_size, Color color, float max_width = 0,
                              float line_height = 0) {
        return make<UIRichText>(font_name, font_size, color, max_width, line_height);
    }
    using Layout::init;
    virtual bool init(const std::string& font_name, float font_size, Color color, float max_width, float line_height);

    // The text is exactly one colour tag, in lower case.
    static bool check(std::string_view text);
    static bool check(const char* text) { return text && check(std::string_view(text)); }

    // Line breaks are left out.
    void setText(const std::string& text);
    void setFadeAction(bool in);
    void addNativeUse(NativeUse& use) const override {
        for (const auto* items : {&m_the_items, &m_the_items_sleep}) {
            for (const auto& label : *items) label->addNativeUse(use);
        }
    }

    // Scripts read and write these; they apply from the next setText.
    std::string m_str_font_name = "Arial";
    int m_int_font_size = 24, m_int_max_width = 99999999, m_int_line_height = 0;
    Color m_the_color;
    // The labels in use, and those kept hidden for the next text.
    std::vector<RefPtr<Label>> m_the_items, m_the_items_sleep;

private:
    using Pieces = std::vector<struct_rich_text_item>;

    Pieces split(std::string_view text) const;
    Label* take_label(const struct_rich_text_item& piece, const std::string& text);
    void release_labels();
    void lay_out_one_piece(const struct_rich_text_item& piece);
    bool lay_out_one_line(const Pieces& pieces);
    void lay_out_by_character(const Pieces& pieces);
    void forget_taken();

    // How many at the front of the hidden labels a layout has taken: removed at once when it ends, since a text may
    // take a label for each of a million characters.
    std::size_t m_taken = 0;
};

}  // namespace hall
