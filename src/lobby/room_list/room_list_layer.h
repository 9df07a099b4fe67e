// The lobby's page for one game group: a tab for each game, and the selected game's sites.
#pragma once

#include <array>

#include "core/hall.h"
#include "engine/widgets/layout.h"

namespace hall {

class UISiteCenterItem;
class UISiteTopItem;
struct struct_site_data;

class room_list_layer : public Layout {
public:
    static room_list_layer* create() { return make<room_list_layer>(); }
    // Leaves the list hidden.
    bool init() override;

    // Fills the list; game 0 selects the first tab.
    void show_room_list(int group_id, int game_id);

private:
    void add_tabs(Node* background);
    void add_sites(Node* background);
    void on_switch_item(UISiteTopItem* chosen);
    void show_sub_room_list();
    void on_btn_center_event(const struct_site_data& site);
    void on_btn_quick_enter_game();

    std::array<UISiteTopItem*, 3> m_tabs{};
    std::array<UISiteCenterItem*, 6> m_sites{};
    int m_game_id = 0;
};

}  // namespace hall
