// Offers to share a text to a WeChat chat or to the timeline.
#pragma once

#include "ui/popups/ui_popups.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace hall {

class UIShare : public UIPopups {
public:
    static void ShowShare(const std::string& text);
    bool init() override;

private:
    void show_share(const std::string& text);
    Button* add_target(const std::string& name, Point position);
    void on_btn_target(Widget* chosen);
    void on_btn_ok();

    Label* m_label = nullptr;
    Button *m_btn_wechat = nullptr, *m_btn_timeline = nullptr;
};

}  // namespace hall
