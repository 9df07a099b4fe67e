/*
 * Builds the table of panels that a benchmark can open one by one. Each entry pairs a test that
 * recognises the panel's node with the work that opens it and, where the lobby is not the right
 * place, an approach that leads there first. Small factories make the entries: one for a plain
 * call, one for a page behind a window's tab, one for a panel reached by a tap. Building the table
 * touches neither the client nor the store; the closures do so when they are run, so an entry's
 * approach has to come before its opening.
 */
#include "harness/panels.h"

#include "account/events/ui_activity.h"
#include "account/events/ui_luck_wheel.h"
#include "account/events/ui_money_rain.h"
#include "account/forms/ui_change_password.h"
#include "account/forms/ui_change_user_type.h"
#include "account/forms/ui_real_name.h"
#include "account/guide/ui_guide_action.h"
#include "account/notices/ui_notice.h"
#include "account/profile/ui_user_center.h"
#include "account/rewards/ui_redpacket_hint.h"
#include "account/rewards/ui_task_guide.h"
#include "account/settings/ui_beta.h"
#include "account/settings/ui_help.h"
#include "account/settings/ui_setting.h"
#include "account/tasks/ui_task_day.h"
#include "account/update/ui_game_update.h"
#include "account/update/ui_update.h"
#include "account/update/ui_update_hint.h"
#include "core/store/global_data.h"
#include "engine/base/text.h"
#include "game/chat/ui_game_chat.h"
#include "game/grade/ui_game_grade.h"
#include "game/mini_guess/ui_mini_guess.h"
#include "game/player_card/ui_game_report.h"
#include "game/player_card/ui_game_user_info.h"
#include "game/playground/ui_ground_bank.h"
#include "game/red_packet/ui_game_red_packet.h"
#include "harness/client.h"
#include "lobby/logon/ui_logon.h"
#include "lobby/logon/ui_phone_login.h"
#include "lobby/private_room/ui_create_private.h"
#include "lobby/private_room/ui_enter_private.h"
#include "lobby/private_room/ui_my_private_room.h"
#include "lobby/private_room/ui_private_detail.h"
#include "lobby/private_room/ui_private_room.h"
#include "lobby/red_packet/layer_redpacket.h"
#include "shop/bank/ui_bank.h"
#include "shop/exchange/ui_exchange.h"
#include "shop/exchange/ui_exchange_center.h"
#include "shop/exchange/ui_exchange_hint.h"
#include "shop/exchange/ui_exchange_record.h"
#include "shop/exchange/ui_exchange_redpacket.h"
#include "shop/offers/ui_first_shop.h"
#include "shop/offers/ui_simple_shop.h"
#include "shop/pay/ui_pay.h"
#include "shop/props/ui_show_prop_detail.h"
#include "shop/props/ui_user_prop.h"
#include "shop/props/ui_user_right.h"
#include "shop/vip/ui_vip_shop.h"
#include "shop/window/ui_shop.h"
#include "shop/window/ui_shop_products.h"
#include "shop/window/ui_shop_prop.h"
#include "social/bugle/ui_bugle_send_ex.h"
#include "social/friends/friend_bubble.h"
#include "social/friends/ui_friend_add.h"
#include "social/friends/ui_friend_apply.h"
#include "social/friends/ui_friend_chat.h"
#include "social/friends/ui_friend_list.h"
#include "social/friends/ui_friend_recommend.h"
#include "social/share/ui_share.h"
#include "ui/kit/stage.h"
#include "ui/popups/ui_hinting.h"
#include "ui/popups/ui_layer_enter.h"
#include "ui/popups/ui_loading.h"
#include "ui/popups/ui_message_box_ex.h"

namespace bench {

using namespace hall;

namespace {

using Approach = std::function<void(Client&)>;

constexpr int game_id = 101, other_game_id = 102, activity_package = 5200;
constexpr auto sentence = "祝您游戏愉快，好运连连";

class_global_data& store() { return *get_share_global_data(); }

// Makes an entry whose panel is known by its type T alone. The name is only a label, so T must be
// the class of the node that is to appear, which for a tabbed window is the page and not the
// window around it.
template <class T>
Panel panel(std::string name, Work open, Approach approach = {}, int package = 0) {
    // It captures nothing, which lets it convert to the plain function pointer that Panel holds.
    // Through dynamic_cast a node of a class derived from T matches too, and a null node does not.
    const auto is_the_panel = [](const Node* node) { return dynamic_cast<const T*>(node) != nullptr; };
    return {std::move(name), is_the_panel, std::move(open), std::move(approach), package};
}

// Opens the window and switches to the tab at once, so that its page bears the cost of both.
template <class Window>
Work on_tab(const Work& open, int tab) {
    // Both values are captured by copy, since the closure is run long after the arguments are
    // gone. The window is looked up only after open() has run, and the result is used unchecked,
    // so the opening must have created a Window by the time it returns.
    return [open, tab] {
        open();
        ui::find_instance<Window>()->SwitchItem(tab);
    };
}

// A panel that only a tap opens: the approach finds the place, so that the search is not timed.
template <class T>
Panel tapped(std::string name, const std::function<std::string(Client&)>& approach) {
    // The approach writes this point and the tap reads it. Both closures are copied along with the
    // Panel, so they share one Point by pointer; a Point captured by value would leave the tap
    // with a copy that the approach never fills in.
    const auto place = std::make_shared<Point>();
    const auto tap = [place] {
        // The touch begins and ends on the same spot with no move between them. The spot is not
        // looked up again, so the button must still be where the approach found it.
        Director::instance().touches().begin(*place);
        Director::instance().touches().end(*place);
    };
    // Runs the given approach first, because only that brings up the screen with the button and
    // tells the button's name.
    return panel<T>(std::move(name), tap, [place, approach](Client& client) {
        const auto button = approach(client);
        client.player().waits(0.6);
        // The wait has to precede the lookup below, whose result is dereferenced without a check.
        // The centre is taken in world coordinates, as the touch is sent to the director and not
        // to the button.
        client.waits_for(button);
        *place = client.player().find(button)->getWorldBounds().centre();
    });
}

void to_logon(Client& client) {
    // Automatic logon is switched off before the return, so that the logon scene does not start
    // with it still on. The wait then holds until the account button is there.
    store().set_auto_logon(false);
    store().return_to_logon();
    client.waits_for("scene_logon_new/btn_account.png");
}

void to_table(Client& client) {
    client.opens_room_list();
    client.takes_seat();
}

std::string friend_bubble(Client& client) {
    // The name returned depends on what is on the screen at this moment, so the pause and the
    // outstanding replies come before the look. If the button is not found, the name of the
    // animation is given in its place.
    client.player().waits(0.6);
    client.waits_for_replies();
    return client.player().find("btn_friend.png") ? "btn_friend.png" : "dh_dt_xiaodonghua.ExportJson";
}

auto friends_tab(const char* tab) {
    // The bubble is tapped here, in the approach, so that opening the chat stays out of the
    // panel's own figure; what remains for the timed tap is the tab. The tab's name is kept as a
    // bare pointer, which suits the string literals passed below.
    return [tab](Client& client) {
        client.tap(friend_bubble(client));
        return tab;
    };
}

std::string playground_bank(Client& client) {
    client.opens_room_list();
    client.enters_playground();
    return "btn_bank.png";
}

void show_guide_action() {
    // Read when the panel is opened, since the address is the store's and may not be known when
    // the table is built.
    const auto address = store().get_update_address();
    auto text = std::string(R"({"btn_type": 1, "command_str": "enter:101", "int_scene": 1, "int_module": 0)");
    // The first element spells out std::pair so that the list has a type; the bare braces after it
    // are converted to the same one.
    for (const auto& [key, file] : {std::pair("bg", "play"), {"ok", "go"}, {"cancel", "later"}}) {
        // Everything before "/page/" is kept as the root: from HOST/page/update the pair ok and go
        // yields "ok_url" with HOST/static/guide_img/go.png. An address without "/page/" is kept
        // whole, because substr takes npos as up to the end.
        text += format(R"(, "%s_url": "%s/static/guide_img/%s.png")", key,
                       address.substr(0, address.find("/page/")).c_str(), file);
    }
    // The text has been left open so that the loop could append its fields; the brace added here
    // completes the JSON object.
    UIGuideAction::ShowGuideAction(text + '}');
}

void show_help() {
    ui::instance<UIHelp>();
    UIHelp::ShowHelp(true);
}

}  // namespace

std::vector<Panel> all_panels() {
    // These two are shared by several entries below, some of which add a switch of tab. The first
    // private-room entry adds none, so it relies on the page that the window shows by itself.
    const Work exchange = [] { UIExchange::ShowExchange(true); };
    const Work private_rooms = [] { UIPrivateRoom::ShowPrivateRoom(true, game_id); };
    // The sample values live only as long as this call, so the entries that need them capture
    // copies.
    const struct_friend_apply stranger{.userid = 1234, .nickname = "小雨点", .comment = sentence};
    const struct_grade_data grades{"012345", std::vector<struct_game_grade>(3, {.score = 100, .name = "小安"})};
    // A braced list copies its elements into the vector, so whatever an entry holds must be
    // copyable and must still work as a copy.
    return {
        panel<UIMessageBoxEx>("message box", [] { UIMessageBoxEx::ShowMessageBox({.text = sentence}); }),
        panel<UIHinting>("hint", [] { UIHinting::ShowHinting(sentence); }),
        panel<UILoading>("busy overlay", [] { UILoading::ShowLoading(true, sentence); }),
        panel<UILayerEnter>("entering", [] { UILayerEnter::ShowLayerEnter(true); }),

        panel<UILogon>(
            "account logon", [] { UILogon::ShowLogon(true); }, to_logon),
        panel<UIPhoneLogin>(
            "phone logon", [] { UIPhoneLogin::ShowPhoneLogin(true, UIPhoneLogin::type_logon); }, to_logon),
        panel<UIBeta>(
            "operator panel", [] { UIBeta::ShowBeta(true); }, to_logon),

        panel<layer_redpacket>("red-packet hall", [] { layer_redpacket::ShowRedPacket(game_id); }),
        panel<UICreatePrivate>("new private room", private_rooms),
        panel<UIEnterPrivate>("private room's keypad", on_tab<UIPrivateRoom>(private_rooms, 1)),
        panel<UIMyPrivateRoom>("own private rooms", on_tab<UIPrivateRoom>(private_rooms, 2)),
        panel<UIPrivateDetail>(
            "private room's details",
            [] { UIPrivateDetail::ShowPrivateDetail(true, {.owner_name = "ann", .kind_id = game_id}); }),

        panel<UIShopGold>("gold shop", [] { UIShop::ShowTab(shop_tab::gold); }),
        panel<UIShopIngot>("ingot shop", [] { UIShop::ShowTab(shop_tab::ingot); }),
        panel<UIShopBeans>("bean shop", [] { UIShop::ShowTab(shop_tab::beans); }),
        panel<UIShopProp>("prop shop", [] { UIShop::ShowTab(shop_tab::prop); }),
        panel<UIVipShop>("VIP shop", [] { UIVipShop::ShowVipShop(true); }),
        panel<UIFirstShop>("first charge", UIFirstShop::ShowFirstShop),
        panel<UISimpleShop>("quick buy", [] { UISimpleShop::ShowSimpleShop(product_kind::gold, 0); }),
        panel<UIPay>("payment", [] { UIPay::ShowPay(store().products.front(), true); }),
        panel<UIBank>("bank", UIBank::ShowBank),
        panel<UIExchangeRedpacket>("red-packet exchange", on_tab<UIExchange>(exchange, 0)),
        panel<UIExchangeCenter>("prizes", on_tab<UIExchange>(exchange, 1)),
        panel<UIExchangeRecord>("exchange history", on_tab<UIExchange>(exchange, 2)),
        panel<UIExchangeHint>("exchange receipt", [] { UIExchangeHint::ShowExchangeHint("话费", "20240101"); }),
        panel<UIShowPropDetail>(
            "prop details", [] { UIShowPropDetail::ShowPropDetail(fund_id::big_bugle, 1, "", PropDetailType::bag); }),

        panel<UIUserCenter>("profile", [] { UIUserCenter::ShowTab(user_tab::profile); }),
        panel<UIUserRight>("rights", [] { UIUserCenter::ShowTab(user_tab::rights); }),
        panel<UIUserProp>("prop bag", [] { UIUserCenter::ShowTab(user_tab::props); }),
        panel<UIChangePassword>("password", UIChangePassword::ShowChangePassword),
        panel<UIChangeUserType>("guest's registration", [] { UIChangeUserType::ShowChangeUserType(true); }),
        panel<UIRealName>("real name", [] { UIRealName::ShowRealName(true); }),
        panel<UISetting>("settings", [] { UISetting::ShowSetting(true); }),
        panel<UIHelp>("help", show_help),
        panel<UITaskDay>("daily tasks", [] { UITaskDay::ShowTask(true); }),
        panel<UITaskGuide>("reward centre", [] { ui::find_instance<UITaskGuide>()->openPopups(false); }),
        panel<UIRedpacketHint>("too few beans", UIRedpacketHint::ShowRedpacketHint),
        panel<UINotice>("notices", [] { ui::find_instance<UINotice>()->show_notice(true); }),
        panel<UIGuideAction>("guide action", show_guide_action),
        panel<UIActivity>(
            "activity", [] { UIActivity::ShowActivity(true, ""); }, {}, activity_package),
        panel<UILuckWheel>(
            "luck wheel", [] { UILuckWheel::ShowUILuckWheel(true); }, {}, package::luck_wheel),
        panel<UIMoneyRain>("money rain", [] { UIMoneyRain::ShowMoneyRain(898); }),
        panel<UIUpdateHint>("update offer", [] { UIUpdateHint::ShowUpdateHint({sentence}); }),
        panel<UIUpdate>("hall update", UIUpdate::ShowUpdate),
        panel<UIGameUpdate>("game update", [] { UIGameUpdate::ShowUpdate(other_game_id, {}); }),

        panel<UIBugleSendEx>("bugle", [] { UIBugleSendEx::ShowBugleSend(true); }),
        panel<UIShare>("share", [] { UIShare::ShowShare(sentence); }),
        panel<UIFriendAdd>("new friend", [stranger] { UIFriendAdd::ShowAdd(stranger, 0); }),
        panel<UIFriendApply>("friend's application", [stranger] { UIFriendApply::ShowFriendApply(stranger); }),
        tapped<UIFriendChat>("friends' chat", friend_bubble),
        tapped<UIFriendList>("friend list", friends_tab("btn_list_1.png")),
        tapped<UIFriendRecommend>("recommended friends", friends_tab("btn_recommend_1.png")),

        tapped<UIGroundBank>("room bank", playground_bank),
        panel<UIGameChat>("table chat", UIBugleSendEx::ShowGameChat, to_table),
        panel<UIGameUserInfo>(
            "player card", [] { UIGameUserInfo::ShowGameUserInfo(true, store().user_data.user_id, {}); }, to_table),
        panel<UIGameReport>(
            "report", [] { UIGameReport::ShowGameReport(store().user_data.user_id); }, to_table),
        panel<UIMiniGuess>(
            "card guess", [] { UIMiniGuess::ShowMiniGuess(10, 3, 10, 100); }, to_table),
        panel<UIGameRedPacket>(
            "red-packet counter", [] { ui::instance<UIGameRedPacket>(), UIGameRedPacket::ShowGameRedPacket(); },
            to_table),
        panel<UIGameGrade>(
            "result board", [grades] { UIGameGrade::ShowGameGrade(grades); }, to_table),
    };
}

}  // namespace bench
