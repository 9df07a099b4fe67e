#include "lobby/room_list/room_list_layer.h"

#include <algorithm>

#include "core/store/global_data.h"
#include "lobby/entry/command_bus.h"
#include "lobby/home/fade.h"
#include "lobby/private_room/ui_private_room.h"
#include "lobby/red_packet/layer_redpacket.h"
#include "lobby/room_list/ui_site_center_item.h"
#include "lobby/room_list/ui_site_top_item.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr float height = 344, tab_overlap = 40;

bool check_have_room(int game_id) {
    return std::ranges::count(get_share_global_data()->rooms, game_id, &struct_room_data::game_id) > 0;
}

std::vector<int> games_with_rooms(int group_id) {
    std::vector<int> games;
    if (const auto* group = find_group(group_id))
        std::ranges::copy_if(group->list, back_inserter(games), check_have_room);
    return games;
}

// The red-packet sites come first. A site is named by its first room.
std::vector<struct_site_data> listed_sites(int game_id) {
    std::vector<struct_site_data> sites;
    const auto list = [&sites](const struct_room_data& room) {
        const int id = site_of(room.room_id);
        if (id != 0 && std::ranges::count(sites, id, &struct_site_data::site_id) == 0) {
            sites.push_back(change_room_2_site_data(room));
        }
    };
    const auto* store = get_share_global_data();
    for (const auto& room : store->rooms) {
        if (room.game_id == game_id && room.room_mode == room_modes::red_packet && store->have_module_redpacket())
            list(room);
    }
    for (const auto& room : open_rooms(game_id)) {
        if (room.room_mode <= room_modes::private_room) list(room);
    }
    return sites;
}

}  // namespace

bool room_list_layer::init() {
    if (!Layout::init()) return false;
    const float screen = visible_size().width;
    const float width = screen <= 960 ? screen - 60 : screen - (screen - 756) / 4;
    auto* background = ui::add_nine_slice(this, "common/ui_roomlist_layer/room_list_bg.png", {width, height},
                                          {screen / 2, 0}, anchor::bottom);
    add_tabs(background);
    add_sites(background);
    auto* quick = ui::add_button(background, "common/ui_roomlist_layer/room_list_enter_game.png",
                                 {width / 2 - 103, height + 27}, this, &room_list_layer::on_btn_quick_enter_game);
    ui::stretch(quick, {196, 64});
    setVisible(false);
    return true;
}

void room_list_layer::add_tabs(Node* background) {
    float x = -background->getSize().width / 2;
    for (auto& slot : m_tabs) {
        auto* tab = slot = ui::add(background, UISiteTopItem::create(), {x, height - 8});
        ui::on_tap(tab, this, [this, tab] { on_switch_item(tab); });
        x += tab->getSize().width - tab_overlap;
    }
}

void room_list_layer::add_sites(Node* background) {
    const float column_step = background->getSize().width / 3;
    for (int i = 0; auto& slot : m_sites) {
        const Point place{static_cast<float>(i % 3 - 1) * column_step, i < 3 ? 255 : 95};
        auto* site = slot = ui::add(background, UISiteCenterItem::create(), place);
        ui::on_tap(site, this, [this, site] { on_btn_center_event(site->getSiteData()); });
        ++i;
    }
}

void room_list_layer::show_room_list(int group_id, int game_id) {
    auto games = games_with_rooms(group_id);
    games.resize(m_tabs.size());
    for (std::size_t i = 0; i < m_tabs.size(); ++i) m_tabs[i]->setSiteGameId(games[i]);

    // A game that has no tab here shows the group's first, never the sites of the list shown before.
    const auto tab = std::ranges::find(m_tabs, game_id, &UISiteTopItem::getSiteGameId);
    on_switch_item(game_id != 0 && tab != m_tabs.end() ? *tab : m_tabs.front());
}

void room_list_layer::on_switch_item(UISiteTopItem* chosen) {
    m_game_id = chosen->getSiteGameId();
    for (auto* tab : m_tabs) tab->setCanTouch(tab != chosen);
    show_sub_room_list();
}

void room_list_layer::show_sub_room_list() {
    const auto sites = listed_sites(m_game_id);
    for (std::size_t i = 0; i < m_sites.size(); ++i) {
        stop_fade(m_sites[i]);
        i < sites.size() ? m_sites[i]->setSiteData(sites[i]) : m_sites[i]->setVisible(false);
    }
}

void room_list_layer::on_btn_center_event(const struct_site_data& site) {
    if (site.room_mode == room_modes::private_room) return UIPrivateRoom::ShowPrivateRoom(true, site.game_id);
    if (site.room_mode == room_modes::red_packet) return layer_redpacket::ShowRedPacket(site.game_id);
    post_task_command(format("enter:%d", m_game_id * 1000 + site.site_id));
}

void room_list_layer::on_btn_quick_enter_game() {
    if (m_game_id != 0) post_task_command(format("enter:%d", m_game_id));
}

}  // namespace hall
