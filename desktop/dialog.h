// The desktop's stand-in for a phone's system dialog: modal, above every scene, and needing no picture of the skin.
#pragma once

#include "engine/widgets/layout.h"

namespace engine {
class EditBox;
}

namespace desktop {

class Dialog : public engine::Layout {
public:
    struct Content {
        std::string title, text;
        std::string ok = "确定";
        std::string cancel;  // empty: no such button
        std::string field;   // the place-holder of a text field; empty: no field
    };
    // Whether it was OK, and the field's text. The dialog has closed by then.
    using Answer = engine::Callback<bool, const std::string&>;

    static Dialog* show(const Content& content, Answer on_answer);
    // The one that has the keys; null when none is open.
    static Dialog* topmost();

    bool init(const Content& content, Answer on_answer);
    void accept() { close(true); }
    // As the back key does: cancel, or OK when that is the only button.
    void dismiss() { close(!m_can_cancel); }
    // False when it has no field.
    bool fillField(const std::string& text);

private:
    using Layout::init;

    void addButtons(Node* panel, const Content& content);
    void addField(Node* panel, const std::string& placeholder);
    void close(bool accepted);

    Answer m_on_answer;
    engine::EditBox* m_field = nullptr;
    bool m_can_cancel = false;
};

}  // namespace desktop
