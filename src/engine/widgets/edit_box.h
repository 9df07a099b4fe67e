// One line of text that the player types. A tap gives it the keyboard; a touch elsewhere takes it away.
#pragma once

#include "engine/widgets/widget.h"

namespace engine {

enum class InputMode { any = 0, email = 1, numeric = 2, phone = 3, url = 4, decimal = 5, single_line = 6 };
enum class InputFlag { password = 0, sensitive = 1, capital_words = 2, capital_sentences = 3, capitals = 4 };
enum class EditKey { backspace, erase, left, right, home, end, enter };
// `returned` follows `ended` whenever editing ends, as on a phone.
enum class EditEvent { began, changed, ended, returned };

class EditBox : public Widget {
public:
    using Delegate = Callback<EditBox*, EditEvent>;

    static EditBox* create(Size size);
    EditBox() { Widget::setTouchEnabled(true); }

    // Fires no event.
    void setText(const std::string& text);
    std::string getText() const;
    void setPlaceHolder(const std::string& text) { m_placeholder = text; }
    void setFontSize(int size) { m_font_size = size; }
    void setFontColor(Color color) { m_font_color = color; }
    void setPlaceholderFontColor(Color color) { m_placeholder_color = color; }
    // In characters, for what is typed; 0 or less for no limit.
    void setMaxLength(int length) { m_max_length = length; }
    void setInputMode(InputMode mode) { m_mode = mode; }
    void setInputFlag(InputFlag flag) { m_flag = flag; }
    // Which word a phone's keyboard shows on its return key.
    void setReturnType(int type) { m_return_type = type; }
    int getReturnType() const { return m_return_type; }
    void setDelegate(Delegate delegate) { m_delegate = std::move(delegate); }

    // The box that has the keyboard, if any.
    static EditBox* focused();
    void beginEditing();
    void endEditing();
    // Typed, committed by the input method or pasted.
    void insertText(const std::string& text);
    // What the input method is still composing.
    void setComposition(const std::string& text);
    void pressKey(EditKey key);

    // A password shows as dots, and an empty box as its place-holder.
    std::string shownText() const override;
    void addNativeUse(NativeUse& use) const override { use.addText(m_text.size() + m_placeholder.size()); }
    void onExit() override;

protected:
    void onTapped() override { beginEditing(); }
    void draw(Renderer& renderer, const Transform& transform) override;

private:
    void dropKeyboard();
    bool accepts(char32_t character) const;
    std::u32string shownCharacters() const;

    std::u32string m_text, m_composition;
    std::size_t m_caret = 0;
    std::string m_placeholder;
    int m_font_size = 20, m_max_length = 0, m_return_type = 0;
    Color m_font_color, m_placeholder_color{166, 166, 166};
    InputMode m_mode = InputMode::single_line;
    InputFlag m_flag = InputFlag::sensitive;
    Delegate m_delegate;
};

}  // namespace engine
