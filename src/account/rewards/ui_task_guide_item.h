// A row of the reward centre: a picture, a title, a description and one button.
#pragma once

#include "engine/widgets/layout.h"
#include "ui/kit/taps.h"

namespace engine {
class Button;
class ImageView;
}  // namespace engine

namespace hall {

class UIRichText;

// Pictures are named without their folder and extension.
class UITaskGuideItem : public Layout {
public:
    static UITaskGuideItem* create() { return make<UITaskGuideItem>(); }
    bool init() override;

    void setItemdata(const std::string& picture, const std::string& title, const std::string& description);
    void set_texts(const std::string& title, const std::string& description);
    void set_action(ui::TapHandler handler, ui::Sound sound);
    void set_button(const std::string& picture, bool touchable = true);
    // While a claim is under way the button says so and takes no tap, whatever it is set to.
    void set_claiming(bool claiming);
    // The row is listed, and its button can be tapped.
    bool invites_tap() const;

private:
    void show_button();

    ImageView* m_picture = nullptr;
    UIRichText *m_title = nullptr, *m_description = nullptr;
    Button* m_button = nullptr;
    std::string m_button_picture;
    bool m_touchable = true, m_claiming = false;
};

}  // namespace hall
