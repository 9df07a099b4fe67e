// A bank's counter: the player divides their gold with a slider and buttons. A subclass talks to the server.
#pragma once

#include <array>

#include "shop/bank/gold_split.h"
#include "ui/popups/ui_popups.h"

namespace engine {
class BitmapLabel;
class Button;
class Label;
class Slider;
}  // namespace engine

namespace hall {

class UIBankFrame : public UIPopups {
public:
    bool init() override;
    void on_btn_close() override;

protected:
    // The servers' numbers.
    enum class Transfer { save = 0, take_out = 1 };

    // The player has confirmed split(). The amount is positive.
    virtual void request_access_gold(std::int64_t amount, Transfer type) = 0;

    // Opens with the controls locked until show_balances. False when the popup is still zooming.
    bool open_for_query();
    // The balances are being asked for: the controls are locked until show_balances.
    void lock_for_query();
    // Shows what the server has confirmed, and writes it into the store unless the store holds a later reading.
    void show_balances(std::int64_t carried, std::int64_t bank, int unit, bool into_store = true);
    // Takes note of what the server has in hand after a transfer, and unlocks the controls; the chosen amounts stay.
    void confirm_carried(std::int64_t carried);
    const gold_split& split() const { return m_split; }

private:
    void add_slider(Node* frame);
    void add_quick_panel(Node* frame);
    void set_controls_touchable(bool touchable);

    void on_slider_changed();
    void on_btn_add();
    void on_btn_sub();
    void on_btn_quick(std::int64_t step);
    void on_btn_open_quick();
    void on_btn_reset();
    void on_btn_ok();

    void show_split();
    void update_gold();
    void on_judge_bank_gold();

    gold_split m_split;
    Label* m_tips = nullptr;
    BitmapLabel *m_carried = nullptr, *m_bank = nullptr;
    Slider* m_slider = nullptr;
    Button* m_ok = nullptr;
    Widget* m_quick_panel = nullptr;
    std::array<Button*, 3> m_quick_buttons{};
    std::vector<Widget*> m_controls;
};

}  // namespace hall
