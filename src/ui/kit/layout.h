// Building a screen one element a line. Each function makes the element, adds it to `parent` and answers it.
#pragma once

#include "engine/widgets/bitmap_label.h"
#include "engine/widgets/scroll_view.h"
#include "ui/kit/taps.h"
#include "ui/widgets/ui_button_ex_small.h"
#include "ui/widgets/ui_edit_box.h"
#include "ui/widgets/ui_label_ex.h"

namespace hall::ui {

// Any node that is already made; it keeps its anchor unless one is given.
template <class T>
T* add(Node* parent, T* node, Point position = {}) {
    node->setPosition(position);
    parent->addChild(node);
    return node;
}

template <class T>
T* add(Node* parent, T* node, Point position, Point anchor) {
    node->setAnchorPoint(anchor);
    return add(parent, node, position);
}

// A file from outside that really is a picture: one that is missing, cut short or spoilt is not.
bool is_picture(const std::string& file);

ImageView* add_image(Node* parent, const std::string& file, Point position = {}, Point anchor = anchor::centre);
ImageView* add_nine_slice(Node* parent, const std::string& file, Size size, Point position = {},
                          Point anchor = anchor::centre);
// The plate on a frame's top edge with a title picture on it. Answers the picture.
ImageView* add_title(Node* frame, const std::string& title, const std::string& plate = "common_new/title/titlebg.png");

// A plain label until its setTextEx is used.
UILabelEx* add_label(Node* parent, const std::string& text, int font_size, Color color, Point position = {},
                     Point anchor = anchor::centre);
// A label that wraps inside `area`. A height of 0 follows the text.
Label* add_text_area(Node* parent, const std::string& text, int font_size, Color color, Size area, Point position = {},
                     Point anchor = anchor::centre, HorizontalAlignment horizontal = HorizontalAlignment::centre,
                     VerticalAlignment vertical = VerticalAlignment::centre);
BitmapLabel* add_bitmap_label(Node* parent, const std::string& font, const std::string& text, Point position = {},
                              Point anchor = anchor::centre);

// The button that shrinks while pressed.
UIButtonExSmall* add_button(Node* parent, const std::string& file, Point position, TapHandler handler = {},
                            Sound sound = Sound::click);
// The engine's button.
Button* add_plain_button(Node* parent, const std::string& file, Point position, TapHandler handler = {},
                         Sound sound = Sound::click);

template <class T, class F>
UIButtonExSmall* add_button(Node* parent, const std::string& file, Point position, T* target, F handler,
                            Sound sound = Sound::click) {
    return add_button(parent, file, position, TapHandler{target, std::move(handler)}, sound);
}

template <class T, class F>
Button* add_plain_button(Node* parent, const std::string& file, Point position, T* target, F handler,
                         Sound sound = Sound::click) {
    return add_plain_button(parent, file, position, TapHandler{target, std::move(handler)}, sound);
}

// Gives a button another size than its picture's, as a nine-slice.
void stretch(Button* button, Size size);

// These three are placed by their lower-left corner.
Layout* add_layout(Node* parent, Size size = {}, Point position = {}, Point anchor = anchor::bottom_left);
ScrollView* add_scroll_view(Node* parent, Size size, Point position = {},
                            ScrollDirection direction = ScrollDirection::vertical);
// The colour is that of the text and of the place-holder.
UIEditBox* add_edit_box(Node* parent, const std::string& placeholder, int font_size, Color color, Size size,
                        Point position = {});

}  // namespace hall::ui
