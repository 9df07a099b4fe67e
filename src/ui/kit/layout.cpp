#include "ui/kit/layout.h"

#include "engine/render/texture.h"

namespace hall::ui {

namespace {

template <class T>
T* add_button_as(Node* parent, const std::string& file, Point position, TapHandler handler, Sound sound) {
    auto* button = make<T>();
    button->loadTextureNormal(file);
    if (handler) on_tap(button, std::move(handler), sound);
    return add(parent, button, position);
}

}  // namespace

bool is_picture(const std::string& file) { return !file.empty() && TextureCache::instance().tryLoad(file) != nullptr; }

ImageView* add_image(Node* parent, const std::string& file, Point position, Point anchor) {
    return add(parent, ImageView::create(file), position, anchor);
}

ImageView* add_nine_slice(Node* parent, const std::string& file, Size size, Point position, Point anchor) {
    auto* image = add_image(parent, file, position, anchor);
    image->setScale9Enabled(true);
    image->setSize(size);
    return image;
}

ImageView* add_title(Node* frame, const std::string& title, const std::string& plate) {
    return add_image(add_image(frame, plate, {0, frame->getSize().height / 2 + 18}), title);
}

UILabelEx* add_label(Node* parent, const std::string& text, int font_size, Color color, Point position, Point anchor) {
    auto* label = UILabelEx::create();
    label->setFontSize(font_size);
    label->setColor(color);
    label->setText(text);
    return add(parent, label, position, anchor);
}

Label* add_text_area(Node* parent, const std::string& text, int font_size, Color color, Size area, Point position,
                     Point anchor, HorizontalAlignment horizontal, VerticalAlignment vertical) {
    auto* label = add_label(parent, text, font_size, color, position, anchor);
    label->setTextAreaSize(area);
    label->setTextHorizontalAlignment(horizontal);
    label->setTextVerticalAlignment(vertical);
    return label;
}

BitmapLabel* add_bitmap_label(Node* parent, const std::string& font, const std::string& text, Point position,
                              Point anchor) {
    return add(parent, BitmapLabel::create(font, text), position, anchor);
}

UIButtonExSmall* add_button(Node* parent, const std::string& file, Point position, TapHandler handler, Sound sound) {
    return add_button_as<UIButtonExSmall>(parent, file, position, std::move(handler), sound);
}

Button* add_plain_button(Node* parent, const std::string& file, Point position, TapHandler handler, Sound sound) {
    return add_button_as<Button>(parent, file, position, std::move(handler), sound);
}

void stretch(Button* button, Size size) {
    button->setScale9Enabled(true);
    button->setSize(size);
}

Layout* add_layout(Node* parent, Size size, Point position, Point anchor) {
    auto* layout = Layout::create();
    layout->setSize(size);
    return add(parent, layout, position, anchor);
}

ScrollView* add_scroll_view(Node* parent, Size size, Point position, ScrollDirection direction) {
    auto* view = ScrollView::create();
    view->setSize(size);
    view->setDirection(direction);
    return add(parent, view, position);
}

UIEditBox* add_edit_box(Node* parent, const std::string& placeholder, int font_size, Color color, Size size,
                        Point position) {
    auto* box = UIEditBox::create(placeholder, size, "Arial", static_cast<float>(font_size));
    box->setColor(color);
    box->setColorSpaceHolder(color);
    return add(parent, box, position);
}

}  // namespace hall::ui
