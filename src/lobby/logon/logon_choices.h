// What the player chooses from on the logon screen: the row of logon buttons, the service terms and customer service.
#pragma once

#include <cstdint>
#include <vector>

#include "core/hall.h"
#include "engine/scene/node.h"

namespace engine {
class Label;
}

namespace hall {

class logon_choices : public Node {
public:
    // What the five buttons do. The handlers play the click themselves.
    struct handlers {
        Callback<> wechat, phone, account, channel, guest;
    };

    static logon_choices* create(const handlers& on) { return make<logon_choices>(on); }
    using Node::init;
    bool init(const handlers& on);

    // Pops in the buttons that the login server allows, and fades in the rest.
    void on_play_node_action();
    // False, with a hint, while the terms are not accepted.
    bool check_terms() const;

private:
    struct login_button {
        std::uint32_t mask_bit;
        Node* node;
    };

    Node* add_login_button(std::uint32_t mask_bit, const std::string& file, const Callback<>& handler);
    void add_terms_and_service();
    void check_login_kind();
    void wechat_action_shake();
    void on_btn_ensure();

    std::vector<login_button> m_login_buttons;
    std::vector<Node*> m_fade_nodes;
    Node *m_badge = nullptr, *m_tick = nullptr;
    Label* m_badge_label = nullptr;
    bool m_terms_accepted = true;
};

}  // namespace hall
