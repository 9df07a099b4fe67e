/*
 * Splits a text at its colour tags and shows the pieces through labels, with the simplest layout
 * that fits: one label for a single piece, a row of labels when all pieces fit on one line,
 * otherwise a label for each character. setText drives the whole path: split, release the old
 * labels, lay out, then drop the reused labels from the hidden list. Labels move between
 * m_the_items and m_the_items_sleep from text to text, so take_label has to set afresh whatever an
 * earlier use may have changed.
 */
#include "ui/widgets/ui_rich_text.h"

#include <algorithm>
#include <cmath>

#include "core/tools/tools.h"
#include "engine/scene/action.h"
#include "ui/widgets/characters.h"

namespace hall {

namespace {

constexpr std::string_view tag_start = "<color value=0x";
// The start has 15 characters, so a whole tag has 15 + 8 + 1 = 24.
constexpr std::size_t tag_digits = 8, tag_size = tag_start.size() + tag_digits + 1;
constexpr int no_limit = 999999999;

struct_rich_text_item piece_of_tag(std::string_view tag) {
    const auto bytes = class_tools::hex_decode(tag.substr(tag_start.size(), tag_digits));
    const auto byte = [&](int index) { return static_cast<std::uint8_t>(bytes[index]); };
    // Alpha comes first: the digits 80ff0000 give an alpha of 128 and a full red.
    return {byte(0), {byte(1), byte(2), byte(3)}, {}};
}

}  // namespace

bool UIRichText::init(const std::string& font_name, float font_size, Color color, float max_width, float line_height) {
    if (!Layout::init()) return false;
    m_str_font_name = font_name;
    m_int_font_size = static_cast<int>(font_size);
    m_the_color = color;
    m_int_max_width = static_cast<int>(max_width);
    m_int_line_height = static_cast<int>(line_height);
    // The zeros are looked for after the casts, so a width of 0.5 also means no limit.
    if (m_int_max_width == 0) m_int_max_width = no_limit;
    if (m_int_line_height == 0) m_int_line_height = m_int_font_size;
    return true;
}

// The first character after the start that is no lower-case hex digit has to be the closing
// bracket at index 23. A tag with a capital or a missing digit fails this, and split then keeps it
// as ordinary text.
bool UIRichText::check(std::string_view text) {
    return text.size() == tag_size && text.starts_with(tag_start) && text.ends_with('>') &&
           text.find_first_not_of("0123456789abcdef", tag_start.size()) == tag_size - 1;
}

void UIRichText::setText(const std::string& text) {
    const auto pieces = split(class_tools::string_replace_key(text, "\n", ""));
    release_labels();
    if (pieces.empty()) return;
    if (pieces.size() == 1) {
        lay_out_one_piece(pieces.front());
    } else if (!lay_out_one_line(pieces)) {
        // The failed try at one line has released its labels again, so this layout can take the
        // same ones.
        lay_out_by_character(pieces);
    }
    forget_taken();
}

void UIRichText::setFadeAction(bool in) {
    for (const auto& label : m_the_items) {
        label->stopAllActions();
        // The starting opacity is set outright, so a fade cut short leaves no trace; it also
        // replaces the alpha that a tag gave.
        label->setOpacity(in ? 0 : 255);
        label->runAction(in ? act::fade_in(1) : act::fade_out(1));
    }
}

UIRichText::Pieces UIRichText::split(std::string_view text) const {
    Pieces pieces;
    while (!text.empty()) {
        if (check(text.substr(0, tag_size))) {
            pieces.push_back(piece_of_tag(text));
            text.remove_prefix(tag_size);
            continue;
        }
        // Text ahead of the first tag has no piece to join yet, so it opens one in the default
        // colour.
        if (pieces.empty()) pieces.push_back({255, m_the_color, {}});
        pieces.back().text += text.front();
        text.remove_prefix(1);
    }
    return pieces;
}

Label* UIRichText::take_label(const struct_rich_text_item& piece, const std::string& text) {
    if (m_taken == m_the_items_sleep.size()) {
        m_the_items.push_back(Label::create());
        addChild(m_the_items.back());
    } else {
        m_the_items.push_back(m_the_items_sleep[m_taken++]);
    }
    Label* label = m_the_items.back();
    label->setFontName(m_str_font_name);
    label->setFontSize(m_int_font_size);
    label->setColor(piece.color);
    label->setOpacity(piece.alpha);
    // A label that wrapped a long piece before still has its text area, which would wrap the new
    // text too.
    label->setTextAreaSize({});
    label->setText(text);
    label->setAnchorPoint(anchor::bottom_left);
    label->setVisible(true);
    return label;
}

void UIRichText::forget_taken() {
    m_the_items_sleep.erase(m_the_items_sleep.begin(),
                            m_the_items_sleep.begin() + static_cast<std::ptrdiff_t>(m_taken));
    m_taken = 0;
}

void UIRichText::release_labels() {
    // After a failed layout the labels it took still stand at the front of the hidden list.
    // Without this step they would be listed twice once they are added at the end.
    forget_taken();
    for (const auto& label : std::exchange(m_the_items, {})) {
        label->stopAllActions();
        label->setVisible(false);
        m_the_items_sleep.push_back(label);
    }
}

void UIRichText::lay_out_one_piece(const struct_rich_text_item& piece) {
    auto* label = take_label(piece, piece.text);
    // The position and size below are read after this, because wrapping changes the height.
    if (label->getSize().width >= static_cast<float>(m_int_max_width)) label->setTextAreaSize({m_int_max_width, 0});
    label->setPosition({0, -label->getSize().height});
    setSize(label->getSize());
}

// False, with nothing shown, when the pieces are too wide for one line.
bool UIRichText::lay_out_one_line(const Pieces& pieces) {
    Size size;
    for (const auto& piece : pieces) {
        auto* label = take_label(piece, piece.text);
        // Labels are anchored at the bottom left, so going down by its own height puts the top of
        // each one at y 0.
        label->setPosition({size.width, -label->getSize().height});
        size = {size.width + label->getSize().width, std::max(size.height, label->getSize().height)};
    }
    if (size.width >= static_cast<float>(m_int_max_width)) {
        release_labels();
        return false;
    }
    setSize(size);
    return true;
}

void UIRichText::lay_out_by_character(const Pieces& pieces) {
    const auto line_height = static_cast<float>(m_int_line_height);
    // With a limit of 100 and the pen at 90, a character 20 wide compares 10 with 10 and stays,
    // while one 24 wide compares 10 with 14 and starts a new line.
    const auto from_limit = [this](float x) { return std::trunc(std::abs(x - static_cast<float>(m_int_max_width))); };
    Point pen{0, -line_height};
    float widest = 0;
    for (const auto& piece : pieces) {
        for (const auto& character : ui::split_characters(piece.text)) {
            auto* label = take_label(piece, character);
            const float width = label->getSize().width;
            // A character stays on its line while no more than half of it sticks out.
            if (from_limit(pen.x) < from_limit(pen.x + width)) pen = {0, pen.y - line_height};
            label->setPosition(pen);
            pen.x += width;
            widest = std::max(widest, pen.x);
        }
    }
    // The pen's y is the bottom of the last line: two lines of 32 leave it at -64, a height of 64.
    setSize({widest, -pen.y});
}

}  // namespace hall
