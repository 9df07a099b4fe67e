// The page on which a player picks a game type and a play option, and pays for a private room.
#pragma once

#include <array>

#include "core/store/records.h"
#include "engine/widgets/button.h"
#include "lobby/private_room/private_page.h"

namespace hall {

class UILabelEx;

// A radio button with its text.
class UIPrivateChoice : public Button {
public:
    bool init() override;
    void show(const std::string& text);
    void set_selected(bool selected);

private:
    ImageView* m_circle = nullptr;
    Label* m_text = nullptr;
};

class UICreatePrivate : public UIPrivatePage {
public:
    bool init() override;
    void set_create_data(const struct_private_room& room);

private:
    void show_game_type(int type);
    void show_game_switch_count(int option);
    const struct_private_items* selected_option() const;
    void on_btn_create();
    void on_enter_auxi_result(int type, const std::string& text) override;

    Widget* m_description_box = nullptr;
    UILabelEx* m_description = nullptr;
    std::array<UIPrivateChoice*, 3> m_type_buttons{};
    std::array<UIPrivateChoice*, 4> m_option_buttons{};
    struct_private_room m_template;
    int m_type = 0, m_option = 0;
};

}  // namespace hall
