// Script functions that open the hall's popups.
#include <utility>

#include "account/events/ui_activity.h"
#include "account/settings/ui_setting.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "game/script/bind_assistant.h"
#include "game/script/script_functions.h"
#include "shop/offers/ui_simple_shop.h"
#include "shop/pay/ui_pay.h"
#include "shop/vip/ui_vip_shop.h"
#include "shop/window/ui_shop.h"
#include "social/friends/ui_friend_system.h"
#include "ui/effects/ui_gold_rain.h"
#include "ui/popups/ui_hinting.h"
#include "ui/popups/ui_loading.h"
#include "ui/popups/ui_message_box_ex.h"

namespace hall {

namespace {

using std::optional;
using std::string;

constexpr int ok_only = 0;

using Dialog = void (*)(const string& title, int type, Question question);

void hall_dialog(const string& /*title*/, int type, Question question) {
    // Either would bring the Cancel button.
    if (type == ok_only) {
        question.cancel_text.clear();
        question.on_cancel = nullptr;
    }
    UIMessageBoxEx::ShowMessageBox(std::move(question));
}

// Both dialogs share one signature, and the hall's moves its question on.
void system_dialog(const string& title, int type, Question question) {  // NOLINT(performance-unnecessary-value-param)
    class_tools::show_messagebox(question.text, title, type, question.on_ok, question.on_cancel);
}

template <Dialog show>
void ask(string text, const string& title, int type, const optional<string>& ok_text,
         const optional<string>& cancel_text, const optional<ScriptFunction>& on_ok,
         const optional<ScriptFunction>& on_cancel, optional<int> tag, const optional<string>& data) {
    auto* bridge = get_share_bind_assistant();
    bridge->ok_handler = on_ok.value_or(ScriptFunction());
    bridge->cancel_handler = on_cancel.value_or(ScriptFunction());
    bridge->message_tag = tag.value_or(0);
    bridge->message_text = data.value_or("");
    show(title, type,
         {.text = std::move(text),
          .ok_text = ok_text.value_or(""),
          .cancel_text = cancel_text.value_or(""),
          .on_ok = {bridge, &class_bind_assistant::on_btn_messagebox_ok},
          .on_cancel = {bridge, &class_bind_assistant::on_btn_messagebox_cancel}});
}

void open_uipay(int price, int show_ingot) {
    struct_product_data product;
    get_share_global_data()->get_product_data_by_id(product, price);
    UIPay::ShowPay(product, show_ingot != 0);
}

void show_shop(optional<int> page) {
    if (page) return UIShop::ShowTab(*page);
    UIShop::ShowShop(true);
}

void show_gift_shop() {
    if (get_share_global_data()->get_game_frame()) UISimpleShop::ShowGiftShop(product_kind::gold, 0);
}

void show_friend_system(optional<int> flag) {
    const auto* store = get_share_global_data();
    auto* friends = dynamic_cast<UIFriendSystem*>(store->get_current_game_friend());
    // The module can be switched off after the bubble was made.
    if (friends && store->get_game_frame() && store->have_module_friend_system()) {
        friends->set_visible(flag.value_or(0) != 0);
    }
}

const NativeFunction functions[] = {
    {"show_hinting", [](const string& text) { UIHinting::ShowHinting(text); }},
    {"show_loading", [](int flag) { UILoading::ShowLoading(flag == 1); }},
    {"show_shop", show_shop},
    {"show_vip", [] { UIVipShop::ShowVipShop(true); }},
    {"show_setting", [] { UISetting::ShowSetting(true); }},
    {"set_activity_btn_show", [](int flag) { UIActivity::ShowActivityCloseBtn(flag != 0); }},
    {"show_simple_shop", [] { UISimpleShop::ShowSimpleShop(product_kind::gold, 0); }},
    {"show_gift_shop", show_gift_shop},
    {"open_uipay", open_uipay},
    {"get_pay_callback_type",
     [] { return get_share_global_data()->get_current_game_pay() ? UIPay::m_sint_pay_step : -1; }},
    {"show_friend_system", show_friend_system},
    {"show_change_phone", [](int) {}},
    {"show_message_box", &ask<hall_dialog>},
    {"show_sysmessage_box", &ask<system_dialog>},
    {"show_gold_rain", UIGoldRain::ShowGoldRain},
};

}  // namespace

script_functions popup_functions() { return functions; }

}  // namespace hall
