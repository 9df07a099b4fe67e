// One page of the notice pager: a picture that carries a command.
#pragma once

#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"
#include "ui/kit/taps.h"

namespace hall {

class UINoticeItem : public Button {
public:
    void setNoticeData(const std::string& command) { m_command = command; }
    const std::string& getNoticeData() const { return m_command; }

private:
    std::string m_command;
};

class UINoticePage : public Layout {
public:
    static UINoticePage* create() { return make<UINoticePage>(); }
    bool init() override;

    void setBtnfile(const std::string& picture) { m_item->loadTextures(picture, picture); }
    void setBtndate(const std::string& command) { m_item->setNoticeData(command); }
    // The handler is given the item's command.
    void setBtnTouch(const Callback<const std::string&>& handler);

private:
    UINoticeItem* m_item = nullptr;
};

}  // namespace hall
