#include "ui/widgets/ui_label_ex.h"

#include "ui/widgets/characters.h"

namespace hall {

namespace {

// Leaves the largest count from 1 to `most` that fits as the last one tried; false when even 1 does not.
// It halves the range, since a text from a server can be of any length and each try lays it out.
template <class Try>
bool keep_most(std::size_t most, Try fits) {
    std::size_t least = 1;
    while (least < most) {
        const auto middle = (least + most + 1) / 2;
        if (fits(middle)) {
            least = middle;
        } else {
            most = middle - 1;
        }
    }
    return fits(least);
}

}  // namespace

void UILabelEx::setTextEx(const char* text, int max_width, int mode) {
    if (text) setTextEx(std::string(text), max_width, mode);
}

void UILabelEx::setTextEx(const std::string& text, int max_width, int mode) {
    const auto width = static_cast<float>(max_width);
    if (show(text) < width) return;
    const auto characters = ui::split_characters(text);
    if (characters.size() < 2) return;

    switch (mode) {
        case text_fit::cut_front: return cut_front(characters, width);
        case text_fit::cut_middle: return cut_middle(characters, width);
        case text_fit::cut_end: return cut_end(characters, width);
        case text_fit::wrap: return wrap(characters, width);
    }
}

// Answers the text's width.
float UILabelEx::show(const std::string& text) {
    setText(text);
    return getTextSize().width;
}

// Shows so many characters of each end around "...", and answers whether that fits.
bool UILabelEx::try_ends(Characters characters, std::size_t head, std::size_t tail, float max_width) {
    std::string candidate;
    for (const auto& character : characters.first(head)) candidate += character;
    candidate += "...";
    for (const auto& character : characters.last(tail)) candidate += character;
    return show(candidate) < max_width;
}

void UILabelEx::cut_front(Characters characters, float max_width) {
    keep_most(characters.size() - 1, [&](auto kept) { return try_ends(characters, 0, kept, max_width); });
}

void UILabelEx::cut_middle(Characters characters, float max_width) {
    if (characters.size() < 3) return;
    const auto fits = [&](auto kept) { return try_ends(characters, kept, kept, max_width); };
    if (!keep_most((characters.size() - 1) / 2, fits)) cut_end(characters, max_width);
}

void UILabelEx::cut_end(Characters characters, float max_width) {
    keep_most(characters.size() - 1, [&](auto kept) { return try_ends(characters, kept, 0, max_width); });
}

// Each line is measured alone as it grows, a character at a time: laying it out anew for each would take a minute for a
// long text.
void UILabelEx::wrap(Characters characters, float max_width) {
    GrowingTextWidth line(getFontSize());
    std::string wrapped;
    for (const auto& character : characters) {
        line.append(character);
        if (line.width() > max_width) {
            wrapped += '\n';
            line.clear();
            line.append(character);
        }
        wrapped += character;
    }
    setText(wrapped);
}

}  // namespace hall
