// The engine's edit box inside a layout, placed by its lower-left corner.
#pragma once

#include "core/hall.h"
#include "engine/widgets/edit_box.h"
#include "engine/widgets/layout.h"

namespace hall {

// A script can make one without init, so every operation allows for there being no edit box.
class UIEditBox : public Layout {
public:
    static UIEditBox* create(const std::string& placeholder, Size size, const std::string& font_name, float font_size) {
        return make<UIEditBox>(placeholder, size, font_name, font_size);
    }
    using Layout::init;
    virtual bool init(const std::string& placeholder, Size size, const std::string& font_name, float font_size);

    void setText(const std::string& text);
    std::string getText() const;
    void setPlaceHolder(const std::string& text);
    void setMaxLength(int length);
    void setInputMode(InputMode mode);
    void setInputMode(int mode) { setInputMode(static_cast<InputMode>(mode)); }
    void setInputFlag(InputFlag flag);
    void setInputFlag(int flag) { setInputFlag(static_cast<InputFlag>(flag)); }
    void setReturnType(int type);
    void setDelegate(EditBox::Delegate delegate);

    // Of the text, and of the place-holder.
    void setColor(Color color) override;
    void setColorSpaceHolder(Color color);
    void setFontSize(float size);
    // Every name maps to the one face with Chinese.
    void setFontName(const std::string&) {}
    void setSize(Size size) override;

    // The widget takes the touches and passes them on, so switching its touch off locks the box.
    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    // Scripts may call it.
    void on_touch_event(Ref*, int) {}
    void addNativeUse(NativeUse& use) const override {
        if (m_ptr_edit_box) m_ptr_edit_box->addNativeUse(use);
    }

    RefPtr<EditBox> m_ptr_edit_box;
};

}  // namespace hall
