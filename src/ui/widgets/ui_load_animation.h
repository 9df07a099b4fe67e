// A spinner with a text that stands where content is loading, and can turn into a try-again button.
#pragma once

#include "core/hall.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout.h"

namespace hall {

class UILoadAnimation : public Layout {
public:
    static constexpr int spinning = 1, try_again = 2;

    static UILoadAnimation* create() { return make<UILoadAnimation>(); }
    bool init() override;

    void switchType(int type);
    void setTextEx(const std::string& text) { m_label->setText(text); }
    void setColorEx(Color color) { m_label->setColor(color); }
    // No click is played.
    void setbtnCallback(Callback<> on_again) { m_on_again = std::move(on_again); }

private:
    void on_btn_again() { m_on_again(); }

    Widget *m_spinner = nullptr, *m_again = nullptr;
    Label* m_label = nullptr;
    Callback<> m_on_again;
};

}  // namespace hall
