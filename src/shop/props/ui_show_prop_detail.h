// The popup that describes a prop, a prize or a right, with one button to buy, exchange or use it.
#pragma once

#include "ui/popups/ui_popups.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace hall {

// The numbers are those of the title and button pictures.
enum class PropDetailType { shop = 1, prize = 2, bag = 3, right = 4 };

class UIShowPropDetail : public UIPopups {
public:
    // `text` is the price, or a right's remaining time. `on_ok` runs once the button has closed the popup.
    static void ShowPropDetail(int id, int count, const std::string& text, PropDetailType type, Callback<> on_ok = {});

    bool init() override;
    void on_btn_close() override;

private:
    void show_Data_Type(int id, int count, const std::string& text, PropDetailType type);
    void on_call_back();

    ImageView *m_title = nullptr, *m_icon = nullptr;
    Button* m_action = nullptr;
    Label *m_name = nullptr, *m_count = nullptr, *m_price = nullptr, *m_description = nullptr;
    Callback<> m_on_ok;
};

}  // namespace hall
