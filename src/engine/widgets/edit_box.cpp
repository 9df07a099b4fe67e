/*
 * Edits one line of text, held as code points with a caret index between 0 and the length. A
 * single holder shared by the boxes says which one has the keyboard: beginEditing takes it from
 * the previous box, endEditing or leaving the scene gives it up. Text still being composed is kept
 * apart and only merged for display, until insertText brings the final characters.
 */
#include "engine/widgets/edit_box.h"

#include <algorithm>
#include <cmath>

#include "engine/app/director.h"
#include "engine/app/display.h"
#include "engine/base/clock.h"
#include "engine/base/shared.h"
#include "engine/base/text.h"
#include "engine/render/renderer.h"
#include "engine/render/system_font.h"

namespace engine {

namespace {

constexpr float margin = 5;

struct Keyboard {
    WeakRef<EditBox> holder;
};

}  // namespace

EditBox* EditBox::create(Size size) {
    auto* box = make<EditBox>();
    box->setSize(size);
    return box;
}

// Takes the text as it is: neither the input mode nor the maximum length is applied, and no event
// is sent.
void EditBox::setText(const std::string& text) {
    m_text = decode_utf8(text);
    m_caret = m_text.size();
}

std::string EditBox::getText() const { return encode_utf8(m_text); }

EditBox* EditBox::focused() { return shared<Keyboard>().holder; }

void EditBox::beginEditing() {
    if (focused() == this) return;
    // The other box must end before this one becomes the holder, as endEditing does nothing for a
    // box that is not focused. The reference keeps it alive while its delegate runs.
    if (const RefPtr<EditBox> other = focused()) other->endEditing();
    shared<Keyboard>().holder = this;
    m_caret = m_text.size();
    const Rect bounds = getWorldBounds();
    const Point corner = Director::instance().toPixel({bounds.x, bounds.top()});
    const Point extent = Director::instance().toPixel({bounds.right(), bounds.y}) - corner;
    Display::instance().setTextInput(Rect{corner, {extent.x, extent.y}});
    // A box that its panel hid must not go on taking keys.
    schedule("watch", 0, {this, [this] {
                              if (!isShown()) endEditing();
                          }});
    m_delegate(this, EditEvent::began);
}

// Sends no event itself, so a box that leaves the scene while edited gives up the keyboard
// silently.
void EditBox::dropKeyboard() {
    shared<Keyboard>().holder = nullptr;
    m_composition.clear();
    unschedule("watch");
    Display::instance().setTextInput({});
}

void EditBox::endEditing() {
    if (focused() != this) return;
    // The delegate may drop the last other reference to the box at the first event, and the second
    // still needs it.
    const RefPtr<EditBox> self = this;
    // Done before the events, so that a delegate that calls endEditing again returns at once.
    dropKeyboard();
    m_delegate(this, EditEvent::ended);
    m_delegate(this, EditEvent::returned);
}

void EditBox::onExit() {
    if (focused() == this) dropKeyboard();
    Widget::onExit();
}

bool EditBox::accepts(char32_t character) const {
    const bool digit = character >= '0' && character <= '9';
    switch (m_mode) {
        case InputMode::numeric: return digit;
        case InputMode::phone: return digit || character == '+';
        case InputMode::decimal: return digit || character == '.';
        // Control characters, such as tabs and line breaks, are dropped.
        default: return character >= ' ' && character != 0x7f;
    }
}

void EditBox::insertText(const std::string& text) {
    m_composition.clear();
    const auto before = m_text.size();
    for (const char32_t character : decode_utf8(text)) {
        // Counts code points, not bytes; a maximum of 0 means no limit. With a maximum of 5,
        // inserting "defg" after "abc" gives "abcde" and ignores the rest.
        const bool full = m_max_length > 0 && std::ssize(m_text) >= m_max_length;
        if (!full && accepts(character)) m_text.insert(m_caret++, 1, character);
    }
    if (m_text.size() != before) m_delegate(this, EditEvent::changed);
}

void EditBox::setComposition(const std::string& text) { m_composition = decode_utf8(text); }

void EditBox::pressKey(EditKey key) {
    if (!m_composition.empty()) return;  // the input method has the keys
    const auto before = m_text.size();
    switch (key) {
        case EditKey::backspace:
            if (m_caret > 0) m_text.erase(--m_caret, 1);
            break;
        // With the caret at the end this removes nothing, which erase permits, and so no change is
        // reported.
        case EditKey::erase: m_text.erase(m_caret, 1); break;
        case EditKey::left: m_caret -= m_caret > 0; break;
        // The comparison counts as 0 or 1, which keeps the caret from passing the end.
        case EditKey::right: m_caret += m_caret < m_text.size(); break;
        case EditKey::home: m_caret = 0; break;
        case EditKey::end: m_caret = m_text.size(); break;
        case EditKey::enter: return endEditing();
    }
    if (m_text.size() != before) m_delegate(this, EditEvent::changed);
}

std::u32string EditBox::shownCharacters() const {
    // Works on a copy, so the composition never enters the text itself. In a password box it is
    // masked as well.
    auto characters = std::u32string(m_text).insert(m_caret, m_composition);
    if (m_flag == InputFlag::password) std::ranges::fill(characters, U'●');
    return characters;
}

std::string EditBox::shownText() const {
    const auto characters = shownCharacters();
    return characters.empty() ? m_placeholder : encode_utf8(characters);
}

void EditBox::draw(Renderer& renderer, const Transform& transform) {
    auto& font = SystemFont::instance();
    const Rect bounds = getLocalBounds();
    const auto typed = shownCharacters();
    const bool editing = focused() == this;
    const float line_height = SystemFont::lineHeight(m_font_size);
    // The caret stands after the composition. A box that is not being edited takes 0 and so shows
    // the start of its text.
    const float caret_x = editing ? font.width(typed.substr(0, m_caret + m_composition.size()), m_font_size) : 0;
    // In a box 200 wide, 190 lie between the margins: a caret at 230 scrolls the text by 40, which
    // puts the caret at 195, just on the right margin.
    const float scrolled = std::max(0.f, caret_x - (bounds.width - 2 * margin));
    const Point corner{bounds.x + margin - scrolled, bounds.centre().y - line_height / 2};

    renderer.drawClipped(transform.apply(bounds), [&] {
        font.draw(renderer, transform, typed.empty() ? decode_utf8(m_placeholder) : typed, corner, m_font_size,
                  typed.empty() ? m_placeholder_color : m_font_color, getOpacity());
        // The caret blinks: shown for the first 0.6 of each second, hidden for the rest.
        if (editing && std::fmod(steady_seconds(), 1) < 0.6) {
            renderer.fill({corner + Point{caret_x, 0}, {2, line_height}}, transform, m_font_color, getOpacity());
        }
    });
}

}  // namespace engine
