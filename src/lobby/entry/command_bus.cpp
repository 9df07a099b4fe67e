#include "lobby/entry/command_bus.h"

#include "account/events/ui_activity.h"
#include "account/notices/ui_notice.h"
#include "account/profile/ui_user_center.h"
#include "account/tasks/ui_task_day.h"
#include "core/store/global_data.h"
#include "core/tools/split.h"
#include "core/tools/tools.h"
#include "lobby/entry/package_check.h"
#include "lobby/entry/room_entry.h"
#include "lobby/home/layer_room.h"
#include "shop/exchange/ui_exchange.h"
#include "shop/vip/ui_vip_shop.h"
#include "shop/window/ui_shop.h"
#include "ui/kit/stage.h"

namespace hall {

namespace {

constexpr int sms_area = 1;
constexpr int last_game_id = 999, last_site_id = 400;

bool is_web_address(const std::string& text) { return text.size() > 4 && text.starts_with("http"); }

bool knows_game(int id) {
    struct_game_data game;
    return get_share_global_data()->get_game_data(game, id);
}

void send_sms(const std::string& arguments) {
    auto* store = get_share_global_data();
    if (store->lobby_base_info.area_id != sms_area) return;
    const auto [number, pattern] = split_at(arguments, '|');
    const auto text = store->make_url(pattern);
    if (!number.empty() && !text.empty()) class_tools::send_sms(number, text);
}

void show_address(const std::string& address) {
    if (is_web_address(address)) class_tools::show_url(get_share_global_data()->make_url(address));
}

// What "open" opens: a target, whether the player's modules allow it, and how it opens with its argument.
struct feature {
    std::string_view target;
    bool (*allowed)(const class_global_data& store);
    void (*open)(const class_global_data& store, const std::string& argument);
};

constexpr feature features[] = {
    {"1", [](const auto&) { return true; },
     [](const auto& store, const auto&) { UIShop::ShowTab(store.review_mode ? shop_tab::ingot : shop_tab::gold); }},
    {"2", [](const auto&) { return true; }, [](const auto&, const auto&) { UIShop::ShowTab(shop_tab::prop); }},
    {"3", [](const auto&) { return true; }, [](const auto&, const auto&) { UIShop::ShowTab(shop_tab::ingot); }},
    {"4", [](const auto& store) { return store.have_module(module_bit::activity); },
     [](const auto&, const auto& argument) { UIActivity::ShowActivity(true, argument); }},
    {"5", [](const auto& store) { return store.have_module(module_bit::task); },
     [](const auto&, const auto&) { UITaskDay::ShowTask(true); }},
    {"6", [](const auto& store) { return store.have_module(module_bit::exchange) && store.is_full_version(); },
     [](const auto&, const auto&) { UIExchange::ShowExchange(true); }},
    {"7", [](const auto&) { return true; }, [](const auto&, const auto&) { UIUserCenter::ShowUserCenter(true); }},
    {"8", [](const auto& store) { return store.have_module_vip(); },
     [](const auto&, const auto&) { UIVipShop::ShowVipShop(true); }},
    {"12", [](const auto& store) { return store.have_module_beans_shop(); },
     [](const auto&, const auto&) { UIShop::ShowTab(shop_tab::beans); }},
};

void open_feature(const std::string& arguments) {
    const auto& store = *get_share_global_data();
    const auto [target, argument] = split_at(arguments, '|');
    for (const auto& feature : features) {
        if (feature.target == target && feature.allowed(store)) feature.open(store, argument);
    }
    if (is_web_address(target)) class_tools::open_url(get_share_global_data()->make_url(target));
}

}  // namespace

void post_task_command(const std::string& command) {
    NotificationCenter::instance().post(notification::do_task, command);
}

void command_bus::run(const std::string& task_command) {
    if (auto* notices = ui::find_instance<UINotice>(); notices && notices->isVisible()) notices->show_notice(false);
    const auto [verb, arguments] = split_at(task_command, ':');
    if (arguments.empty()) return;
    const int number = class_tools::to_int(arguments);

    if (verb == "friend") return m_entry.find_private_room(arguments);
    if (verb == "sendsms") return send_sms(arguments);
    if (verb == "enter_private_room") return enter_private_room(arguments);
    if (verb == "enter_redpacket") return enter_red_packet_room(number);
    if (verb == "enter") return enter(number);
    if (verb == "show") return show(number);
    if (verb == "open") return open_feature(arguments);
    if (verb == "openurl") return show_address(arguments);
    if (verb == "copy") class_tools::copy_to_pasteboard(arguments);
}

// A game, or a game times 1000 plus a site.
void command_bus::enter(int target) {
    if (is_mini_game(target)) return;
    const int game = target <= last_game_id ? target : target / 1000;
    const int site = target <= last_game_id ? 0 : target % 1000;
    if (site <= last_site_id && knows_game(game)) m_entry.quickly_enter_game(game, site, m_lobby.current_group_id());
}

// A game times 1000 plus a room, and the code.
void command_bus::enter_private_room(const std::string& arguments) {
    const auto [number, code] = split_at(arguments, '|');
    const int target = class_tools::to_int(number);
    if (!code.empty()) m_entry.enter_private_room(target / 1000, target % 1000, code);
}

// A game times 10000 plus a room kind.
void command_bus::enter_red_packet_room(int target) { m_entry.enter_redpacket_room(target / 10000, target % 10000); }

// A group times 1000 plus a game.
void command_bus::show(int target) {
    const int group = target / 1000;
    if (group <= last_game_id && knows_game(group)) m_lobby.show_room_list(group, target % 1000);
}

}  // namespace hall
