/*
 * Builds a modal dialog in the director's overlay and gives its answer to a callback. show()
 * creates it, and init() stacks the panel from the bottom up: buttons, an optional field, the text
 * and the title, with the height following the text. The buttons, accept() and dismiss() all end
 * in close(), which removes the dialog before it calls back, so the callback may open another.
 */
#include "desktop/dialog.h"

#include <algorithm>

#include "engine/app/director.h"
#include "engine/widgets/button.h"
#include "engine/widgets/edit_box.h"

namespace desktop {

using namespace engine;

namespace {

// Lengths are in the panel's own units, before init() scales it: the inner width is 600 - 2 * 34 =
// 532, and the buttons end at 34 + 62 = 96.
constexpr float panel_width = 600, margin = 34, inner_width = panel_width - 2 * margin;
constexpr float title_height = 30, button_height = 62, field_height = 50, lowest_text = 60, highest_text = 340;
constexpr float buttons_top = margin + button_height;
constexpr int largest_font = 26, smallest_font = 16;
constexpr Color ink{110, 62, 26}, faint_ink{185, 143, 89};

ImageView* add_picture(Node* parent, const std::string& file, Point position) {
    auto* picture = ImageView::create(file);
    picture->setPosition(position);
    parent->addChild(picture);
    return picture;
}

void add_frame(Node* parent, const std::string& file, Rect area) {
    auto* frame = add_picture(parent, file, area.centre());
    frame->setScale9Enabled(true);
    frame->setSize(area.size());
}

void add_caption(Node* parent, const std::string& caption) {
    for (const auto& [color, y] : {std::pair(ink, 1), {Color{255, 255, 255}, 3}}) {  // the first is its shadow
        auto* label = Label::create(caption, largest_font + 2);
        label->setColor(color);
        label->setPosition({0, y});
        parent->addChild(label);
    }
}

void add_button(Node* panel, const std::string& file, float x, const std::string& caption, const Callback<>& on_tap) {
    auto* button = Button::create(file);
    button->setPosition({x, margin + button_height / 2});
    button->setTouchEnabled(true);
    // The listener outlives this call, so it keeps its own copy of on_tap. Only a touch that ends
    // on the button counts as a tap, not its beginning or a cancelled one.
    button->setTouchListener([on_tap](Widget*, TouchEvent event) {
        if (event == TouchEvent::ended) on_tap();
    });
    add_caption(button, caption);
    panel->addChild(button);
}

// A long text gets a smaller font before it is cut.
Label* make_text(const std::string& text) {
    auto* label = Label::create(text, largest_font);
    label->setColor(ink);
    label->setTextHorizontalAlignment(HorizontalAlignment::centre);
    label->setTextVerticalAlignment(VerticalAlignment::centre);
    label->setTextAreaSize({inner_width, 0});
    // Steps from 26 down to 16 by twos, so it ends after five steps at most. What is still higher
    // than 340 at size 16 is cut by the clamp below, which also gives a short text a height of at
    // least 60.
    while (label->getTextSize().height > highest_text && label->getFontSize() > smallest_font) {
        label->setFontSize(label->getFontSize() - 2);
    }
    label->setTextAreaSize({inner_width, std::clamp(label->getTextSize().height, lowest_text, highest_text)});
    return label;
}

}  // namespace

Dialog* Dialog::show(const Content& content, Answer on_answer) {
    // Editing in a box beneath ends before the dialog covers it.
    if (auto* box = EditBox::focused()) box->endEditing();
    auto* dialog = make<Dialog>(content, std::move(on_answer));
    Director::instance().getOverlay()->addChild(dialog);
    return dialog;
}

Dialog* Dialog::topmost() {
    Dialog* found = nullptr;
    for (const auto& child : Director::instance().getOverlay()->getChildren()) {
        // Goes on after a match, so that the last dialog among the children wins, not the first.
        if (auto* dialog = dynamic_cast<Dialog*>(child.get())) found = dialog;
    }
    return found;
}

bool Dialog::init(const Content& content, Answer on_answer) {
    m_on_answer = std::move(on_answer);
    // Must be set before addButtons(), which reads it to place the buttons.
    m_can_cancel = !content.cancel.empty();
    setSize(visible_size());
    setBackgroundColor({0, 0, 0}, 150);
    setTouchEnabled(true);

    // Made first, because the panel's height depends on the text's. With a text 60 high and no
    // field, the text spans 130 to 190 and the panel is 190 + 34 + 30 = 254 high; a field adds 50
    // + 34.
    auto* text = make_text(content.text);
    const float text_bottom = buttons_top + margin + (content.field.empty() ? 0 : field_height + margin);
    const float text_top = text_bottom + text->getSize().height;
    const Size size{panel_width, text_top + margin + title_height};
    auto* panel = Layout::create();
    panel->setSize(size);
    panel->setPosition(getSize().centre());
    panel->setAnchorPoint(anchor::centre);
    // Shrinks the panel in a view narrower than 634 and never enlarges it: a width of 317 gives a
    // scale of 0.5.
    panel->setScale(std::min(1.0f, getSize().width / (panel_width + margin)));
    addChild(panel);

    add_frame(panel, "desktop/panel.png", {{0, 0}, size});
    // The title picture is centred on the panel's upper edge, so half of it stands above the
    // panel.
    add_caption(add_picture(panel, "desktop/title.png", {panel_width / 2, size.height}), content.title);
    text->setPosition({panel_width / 2, (text_bottom + text_top) / 2});
    panel->addChild(text);
    if (!content.field.empty()) addField(panel, content.field);
    addButtons(panel, content);
    return true;
}

void Dialog::addButtons(Node* panel, const Content& content) {
    constexpr float middle = panel_width / 2, spread = 120;
    // OK alone stands in the middle, at 300; with a cancel button it moves to 420 and cancel takes
    // 180.
    add_button(panel, "desktop/btn_ok.png", middle + (m_can_cancel ? spread : 0), content.ok, {this, &Dialog::accept});
    if (!m_can_cancel) return;
    add_button(panel, "desktop/btn_cancel.png", middle - spread, content.cancel, {this, &Dialog::dismiss});
}

void Dialog::addField(Node* panel, const std::string& placeholder) {
    const Rect area{margin, buttons_top + margin, inner_width, field_height};
    add_frame(panel, "desktop/field.png", area);
    // Narrower than its frame by one margin, which leaves 17 free on each side.
    m_field = EditBox::create({inner_width - margin, field_height});
    m_field->setPosition(area.centre());
    m_field->setFontSize(22);
    m_field->setFontColor(ink);
    m_field->setPlaceholderFontColor(faint_ink);
    m_field->setPlaceHolder(placeholder);
    panel->addChild(m_field);
}

bool Dialog::fillField(const std::string& text) {
    if (m_field) m_field->setText(text);
    return m_field != nullptr;
}

void Dialog::close(bool accepted) {
    // Removal may destroy the dialog, so the callback and the field's text are moved into locals
    // first, and no member is touched after removeFromParent().
    const auto on_answer = std::exchange(m_on_answer, nullptr);
    const auto text = m_field ? m_field->getText() : "";
    removeFromParent();
    on_answer(accepted, text);
}

}  // namespace desktop
