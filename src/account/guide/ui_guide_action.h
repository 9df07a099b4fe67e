// A popup that the operator pushes, made of downloaded pictures: it leads somewhere, or offers a product.
#pragma once

#include "core/store/records.h"
#include "ui/popups/ui_popups.h"

namespace engine {
class Button;
}

namespace hall {

class json_value;

class UIGuideAction : public UIPopups {
public:
    // From now on, until it leaves the stage, the scene's layer shows the actions that are pushed.
    static void ShowPushedActions(Node* layer);
    // Replaces the action that is open. One that may not be shown changes nothing.
    static void ShowGuideAction(const std::string& text);

    bool init() override;

private:
    struct GuideAction {
        static GuideAction read(const json_value& action);
        std::string verb() const { return command.substr(0, command.find(':')); }
        std::uint32_t usable_channels() const;

        int push_id = 0;
        std::string background, ok_picture, cancel_picture;  // empty when not cached
        std::string command;
        int button_kind = 0;
        std::uint32_t scene_flags = 0, modules = 0, payment_mask = 0;
        struct_product_data product;
    };

    static bool judge_limit(const GuideAction& action);
    void show_guide_action(const GuideAction& action);
    void show_buttons(const GuideAction& action);
    void show_button(Button* button, const std::string& cached, const std::string& plain, const char* title,
                     float side);
    void answer(int value) const;
    bool take_answer(int value);
    void on_btn_ok();
    void on_btn_cancel();

    GuideAction m_action;
    Button *m_ok = nullptr, *m_cancel = nullptr;
    bool m_answered = false;
};

}  // namespace hall
