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

void open_feature(const std::string& arguments) {
    auto* store = get_share_global_data();
    const auto [target, argument] = split_at(arguments, '|');
    if (target == "1") UIShop::ShowTab(store->review_mode ? shop_tab::ingot : shop_tab::gold);
    if (target == "2") UIShop::ShowTab(shop_tab::prop);
    if (target == "3") UIShop::ShowTab(shop_tab::ingot);
    if (target == "4" && store->have_module(module_bit::activity)) UIActivity::ShowActivity(true, argument);
    if (target == "6" && store->have_module(module_bit::exchange) && store->is_full_version()) {
        UIExchange::ShowExchange(true);
    }
    if (target == "5" && store->have_module(module_bit::task)) UITaskDay::ShowTask(true);
    if (target == "7") UIUserCenter::ShowUserCenter(true);
    if (target == "8" && store->have_module_vip()) UIVipShop::ShowVipShop(true);
    if (target == "12" && store->have_module_beans_shop()) UIShop::ShowTab(shop_tab::beans);
    if (is_web_address(target)) class_tools::open_url(store->make_url(target));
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
