#include "desktop/dialog.h"

#include <algorithm>

#include "engine/app/director.h"
#include "engine/widgets/edit_box.h"
#include "engine/widgets/label.h"

namespace desktop {

using namespace engine;

namespace {

constexpr float panel_width = 600, margin = 30, inner_width = panel_width - 2 * margin;
constexpr float title_height = 64, button_height = 58, field_height = 50, lowest_text = 60, highest_text = 340;
constexpr float buttons_top = margin + button_height;
constexpr int largest_font = 26, smallest_font = 16;
constexpr Color paper{250, 246, 236}, ink{62, 52, 44}, navy{30, 58, 108}, green{52, 146, 74}, grey{128, 132, 140};

Layout* add_plate(Node* parent, Rect area, Color color) {
    auto* plate = Layout::create();
    plate->setPosition(area.origin());
    plate->setSize(area.size());
    plate->setBackgroundColor(color);
    parent->addChild(plate);
    return plate;
}

Layout* add_captioned_plate(Node* parent, Rect area, Color color, const std::string& caption) {
    auto* plate = add_plate(parent, area, color);
    plate->setClippingEnabled(true);
    auto* label = Label::create(caption, largest_font);
    label->setPosition(area.size().centre());
    plate->addChild(label);
    return plate;
}

void add_button(Node* panel, Rect area, Color color, const std::string& caption, Callback<> on_tap) {
    constexpr std::uint8_t pressed_opacity = 190;
    auto* button = add_captioned_plate(panel, area, color, caption);
    button->setTouchEnabled(true);
    button->setTouchListener([button, color, on_tap](Widget*, TouchEvent event) {
        const bool held = event == TouchEvent::began || event == TouchEvent::moved;
        button->setBackgroundColor(color, held ? pressed_opacity : 255);
        if (event == TouchEvent::ended) on_tap();
    });
}

// A long text gets a smaller font before it is cut.
Label* make_text(const std::string& text) {
    auto* label = Label::create(text, largest_font);
    label->setColor(ink);
    label->setTextHorizontalAlignment(HorizontalAlignment::centre);
    label->setTextVerticalAlignment(VerticalAlignment::centre);
    label->setTextAreaSize({inner_width, 0});
    while (label->getTextSize().height > highest_text && label->getFontSize() > smallest_font) {
        label->setFontSize(label->getFontSize() - 2);
    }
    label->setTextAreaSize({inner_width, std::clamp(label->getTextSize().height, lowest_text, highest_text)});
    return label;
}

}  // namespace

Dialog* Dialog::show(const Content& content, Answer on_answer) {
    if (auto* box = EditBox::focused()) box->endEditing();
    auto* dialog = make<Dialog>(content, std::move(on_answer));
    Director::instance().getOverlay()->addChild(dialog);
    return dialog;
}

Dialog* Dialog::topmost() {
    Dialog* found = nullptr;
    for (const auto& child : Director::instance().getOverlay()->getChildren()) {
        if (auto* dialog = dynamic_cast<Dialog*>(child.get())) found = dialog;
    }
    return found;
}

bool Dialog::init(const Content& content, Answer on_answer) {
    m_on_answer = std::move(on_answer);
    m_can_cancel = !content.cancel.empty();
    setSize(visible_size());
    setBackgroundColor({0, 0, 0}, 150);
    setTouchEnabled(true);

    auto* text = make_text(content.text);
    const float text_bottom = buttons_top + margin + (content.field.empty() ? 0 : field_height + margin);
    const float text_top = text_bottom + text->getSize().height;
    auto* panel = add_plate(this, {getSize().centre(), {panel_width, text_top + margin + title_height}}, paper);
    panel->setAnchorPoint(anchor::centre);
    panel->setScale(std::min(1.0f, getSize().width / (panel_width + margin)));

    add_captioned_plate(panel, {0, text_top + margin, panel_width, title_height}, navy, content.title);
    text->setPosition({panel_width / 2, (text_bottom + text_top) / 2});
    panel->addChild(text);
    if (!content.field.empty()) addField(panel, content.field);
    addButtons(panel, content);
    return true;
}

void Dialog::addButtons(Node* panel, const Content& content) {
    constexpr float width = 200, middle = panel_width / 2;
    const float ok_left = m_can_cancel ? middle + margin / 2 : middle - width / 2;
    add_button(panel, {ok_left, margin, width, button_height}, green, content.ok, {this, &Dialog::accept});
    if (!m_can_cancel) return;
    add_button(panel, {middle - margin / 2 - width, margin, width, button_height}, grey, content.cancel,
               {this, &Dialog::dismiss});
}

void Dialog::addField(Node* panel, const std::string& placeholder) {
    auto* plate = add_plate(panel, {margin, buttons_top + margin, inner_width, field_height}, {228, 222, 208});
    m_field = EditBox::create({inner_width - margin, field_height});
    m_field->setPosition(plate->getSize().centre());
    m_field->setFontSize(22);
    m_field->setFontColor(ink);
    m_field->setPlaceholderFontColor(grey);
    m_field->setPlaceHolder(placeholder);
    plate->addChild(m_field);
}

bool Dialog::fillField(const std::string& text) {
    if (m_field) m_field->setText(text);
    return m_field != nullptr;
}

void Dialog::close(bool accepted) {
    const auto on_answer = std::exchange(m_on_answer, nullptr);
    const auto text = m_field ? m_field->getText() : "";
    removeFromParent();
    on_answer(accepted, text);
}

}  // namespace desktop
