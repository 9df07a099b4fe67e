// The keypad on which a player types a private room's code. The sixth digit asks for the room.
#pragma once

#include <array>

#include "engine/widgets/image_view.h"
#include "engine/widgets/label.h"
#include "lobby/private_room/private_page.h"

namespace hall {

class UIEnterPrivate : public UIPrivatePage {
public:
    bool init() override;

private:
    static constexpr int code_length = 6;

    void on_btn_event(int key);
    void on_add_number(int digit);
    void on_enter_private_room();
    void on_clear_input();
    void on_show_input();
    void on_enter_auxi_result(int type, const std::string& text) override;

    std::string m_code;
    Label* m_prompt = nullptr;
    std::array<ImageView*, code_length> m_digits{};
    std::array<ImageView*, code_length - 1> m_separators{};
};

}  // namespace hall
