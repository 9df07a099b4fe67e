#include "lobby/entry/room_entry.h"

#include <algorithm>
#include <utility>

#include "core/store/global_data.h"
#include "core/store/lookup.h"
#include "engine/base/clock.h"
#include "game/room/game_room.h"
#include "lobby/entry/package_check.h"
#include "lobby/private_room/ui_private_detail.h"
#include "shop/bank/ui_bank.h"
#include "shop/offers/ui_simple_shop.h"
#include "ui/panel.h"
#include "ui/popups/ui_layer_enter.h"

namespace hall {

namespace {

constexpr auto no_fitting_room = "无法找到合适的房间，请稍后再试";
constexpr auto no_such_room = "没有找到对应的房间";
// A refused room logon with an error above this names the room that the account is still in.
constexpr int still_in_room = 100;
// A room that names another room, which names one again, would otherwise be followed for ever.
constexpr int most_relinks = 3;
constexpr int other_refusal = 4;  // beside the room_result codes

// The first group that lists the game, or 0.
int group_listing(int game_id) {
    const auto& groups = get_share_global_data()->game_items;
    const auto found =
        std::ranges::find_if(groups, [game_id](const auto& group) { return lists_game(group, game_id); });
    return found == groups.end() ? 0 : found->id;
}

// While a room list is open, only its own games can be entered.
int group_for_entry(int game_id, int open_group) {
    if (open_group == 0) return find_group(game_id) ? game_id : group_listing(game_id);
    const auto* group = find_group(open_group);
    return group && lists_game(*group, game_id) ? open_group : 0;
}

bool is_in_site(const struct_room_data& room, int site_id) {
    return site_of(room.room_id) == (room.room_mode == room_modes::private_room ? site_id : site_of(site_id));
}

site_limit test_room(const struct_room_data& room) { return enter_site_test(change_room_2_site_data(room)); }

const struct_packet_item* find_packet_kind(int game_id, int kind) {
    const struct_packet_item* last = nullptr;
    for (const auto& group : get_share_global_data()->red_packets) {
        for (const auto& item : group.items) {
            if (group.id == game_id && item.kind == kind) last = &item;
        }
    }
    return last;
}

void offer_bank(bool with_cancel) {
    UIMessageBoxEx::ShowMessageBox({.text = "您的金币已经超出本房间上限了，请将部分金币存入保险柜。",
                                    .with_cancel = with_cancel,
                                    .on_ok = &UIBank::ShowBank});
}

void offer_top_up(const struct_room_data& room) {
    UISimpleShop::ShowSimpleShop(product_kind::gold, top_up_price(room));
}

}  // namespace

void room_entry::quickly_enter_game(int game_id, int site_id, int open_group) {
    auto* store = get_share_global_data();
    const int group = group_for_entry(game_id, open_group);
    if (group == 0) return UIHinting::ShowHinting(no_fitting_room);
    m_open_group = open_group;
    store->set_last_game(group, game_id);
    store->set_config_value("quick_game", site_id == 0 ? "1" : "0");

    struct_game_data game;
    if (!store->get_game_data(game, game_id)) return UIHinting::ShowHinting(no_fitting_room);
    site_id == 0 ? enter_best_site(game) : enter_chosen_site(game, site_id);
}

void room_entry::enter_chosen_site(const struct_game_data& game, int site_id) {
    const auto rooms = open_rooms(game.id);
    const auto room = std::ranges::find_if(rooms, [site_id](const auto& each) { return is_in_site(each, site_id); });
    if (room == rooms.end()) return UIHinting::ShowHinting(no_fitting_room);
    // A playground's tables have limits of their own.
    const bool is_short = !(room->room_kind & room_bit::playground) && test_room(*room) < site_limit::too_much;
    is_short ? offer_top_up(*room) : enter_site(game, change_room_2_site_data(*room));
}

void room_entry::enter_best_site(const struct_game_data& game) {
    auto rooms = open_rooms(game.id);
    std::erase_if(rooms, [](const auto& room) { return room.room_mode != ordinary_room_mode; });
    if (rooms.empty()) return UIHinting::ShowHinting(no_fitting_room);
    const auto best = std::ranges::find(rooms.rbegin(), rooms.rend(), site_limit::may_enter, test_room);
    if (best != rooms.rend()) return enter_site(game, change_room_2_site_data(*best));
    test_room(rooms.front()) == site_limit::too_much ? offer_bank(true) : offer_top_up(rooms.front());
}

void room_entry::enter_site(const struct_game_data& game, const struct_site_data& site) {
    const Callback<> again{this, [this, game, site] { enter_site(game, site); }};
    if (!check_geme_download(site.game_id, again)) return;
    if (site.room_kind & room_bit::playground) {
        if (!check_playground_download(site.game_id, again)) return;
    } else if (has_too_much_gold(site)) {
        return offer_higher_site(site.game_id);
    }
    auto rooms = open_rooms(site.game_id);
    std::erase_if(rooms,
                  [&](const auto& room) { return class_global_data::get_site_type(room.room_id) != site.site_id; });
    enter_any(game, rooms);
}

void room_entry::offer_higher_site(int game_id) {
    if (std::ranges::count(open_rooms(game_id), site_limit::may_enter, test_room) == 0) return offer_bank(false);
    UIMessageBoxEx::ShowMessageBox({.text = "您的金币已经超出本房间上限了，快前往高分房间赢取更多金币吧！",
                                    .ok_text = "去高级场",
                                    .cancel_text = "稍后再说",
                                    .on_ok = {this, [this, game_id] { on_btn_enter_room_ok(game_id); }}});
}

void room_entry::on_btn_enter_room_ok(int game_id) { quickly_enter_game(game_id, 0, m_open_group); }

void room_entry::enter_any(const struct_game_data& game, const std::vector<struct_room_data>& rooms) {
    if (rooms.empty()) return UIHinting::ShowHinting(no_such_room);
    get_share_game_room()->set_game_room_callback(this);
    get_share_game_room()->init_game_room(game, rooms[random_below(static_cast<int>(rooms.size()))]);
}

void room_entry::enter_private_room(int game_id, int room_id, const std::string& code) {
    auto* store = get_share_global_data();
    struct_game_data game;
    if (!store->get_game_data(game, game_id)) return UIHinting::ShowHinting(no_such_room);

    const auto identity = [](const auto& room) { return std::tuple(room.game_id, room.room_id, room.room_mode); };
    struct_room_data room;
    const bool listed =
        copy_first(store->rooms, identity, std::tuple(game_id, room_id, room_modes::private_room), room);
    const int group = listed ? group_listing(game_id) : 0;
    store->set_last_game(group, game_id);
    if (group == 0) return UIHinting::ShowHinting(no_such_room);

    const Callback<> enter{this, [this, game, room, code] { enter_assign_room(game, room, code); }};
    if (check_geme_download(game_id, enter)) enter();
}

void room_entry::enter_assign_room(const struct_game_data& game, const struct_room_data& room,
                                   const std::string& code) {
    get_share_game_room()->set_game_room_callback(this);
    get_share_game_room()->init_game_room_with_friend_field(game, room, code);
}

void room_entry::enter_redpacket_room(int game_id, int kind) {
    auto* store = get_share_global_data();
    struct_game_data game;
    if (!store->get_game_data(game, game_id)) return UIHinting::ShowHinting("无法找到合适的游戏，请稍后再试");
    const auto* packet = find_packet_kind(game_id, kind);
    if (!packet) return UIHinting::ShowHinting(no_fitting_room);
    if (store->user_data.beans < packet->limit) return UIHinting::ShowHinting("金豆不足！");
    if (!check_geme_download(game_id, {this, [this, game_id, kind] { enter_redpacket_room(game_id, kind); }})) return;

    store->set_last_game(group_listing(game_id), game_id);
    auto rooms = open_rooms(game_id);
    std::erase_if(rooms, [kind](const auto& room) { return room.room_kind != kind; });
    enter_any(game, rooms);
}

void room_entry::find_private_room(const std::string& code) {
    get_share_game_auxi()->init_auxi_lobby(this);
    get_share_game_auxi()->enter_private_room(code);
}

void room_entry::on_enter_auxi_result(int type, const std::string& text) {
    if (type != auxi_result::found) return UIHinting::ShowHinting(text);
    UIPrivateDetail::ShowPrivateDetail(true, get_share_game_auxi()->m_enter_private_data);
}

void room_entry::withdraw() {
    get_share_game_auxi()->withdraw_callback(this);
    get_share_game_room()->withdraw_room_callback(this);
}

void room_entry::on_enter_room_start() {
    UILayerEnter::ShowLayerEnter(true);
    auto* popup = UILayerEnter::Instance();
    if (!popup) return;
    popup->setVisible(true);  // an entry that follows another at once finds it hidden in mid-zoom
    popup->setTextEx("正在进入房间...");
    popup->set_close_callback({this, &room_entry::on_enter_room_cancel});
}

void room_entry::on_enter_room_cancel() {
    UILayerEnter::ShowLayerEnter(false);
    get_share_game_room()->close_socket();
}

void room_entry::on_enter_room_finish(int code, const std::string& text, int error) {
    UILayerEnter::ShowLayerEnter(false);
    UILoading::ShowLoading(false);
    const int relinks = std::exchange(m_relinks, 0);
    switch (code) {
        case room_result::seated: return;
        case room_result::connect_failed:
        case room_result::seat_refused:
        case other_refusal: return UIHinting::ShowHinting(text);
        case room_result::logon_refused:
            if (error > still_in_room) {
                if (relinks == most_relinks) return UIHinting::ShowHinting("您的帐号正在其他房间游戏，请稍后再试...");
                m_relinks = relinks + 1;
                return relink_room(error);
            }
            return UIMessageBoxEx::ShowMessageBox({.text = text, .ok_text = "我知道了"});
        default: return UIHinting::ShowHinting("进入房间失败，请稍后再试...");
    }
}

void room_entry::relink_room(int error) {
    auto* store = get_share_global_data();
    const int game_id = error / 1000, room_id = error % 1000 - still_in_room;
    struct_game_data game;
    struct_room_data room;
    if (!store->get_game_data(game, game_id) || !store->get_room_data(room, game_id, room_id)) {
        return UIHinting::ShowHinting("您的帐号正在其他房间游戏，请稍后再试...");
    }

    // The hand may have begun on another device. It will not wait for an update, but it needs some package to show it.
    const Callback<> again{this, [this, error] { relink_room(error); }};
    const auto lacks = [store](int package) { return store->get_local_game_version(package) == 0; };
    if (lacks(game_id) && !check_geme_download(game_id, again)) return;
    const bool lacks_playground = (room.room_kind & room_bit::playground) && lacks(playground_package(game_id));
    if (lacks_playground && !check_playground_download(game_id, again)) return;
    enter_any(game, {room});
}

}  // namespace hall
