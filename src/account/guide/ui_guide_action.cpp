#include "account/guide/ui_guide_action.h"

#include <algorithm>

#include "account/guide/global_thread.h"
#include "core/protocol/game_push.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "engine/render/texture.h"
#include "shop/pay/ui_pay.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr int ok_only = 0, ok_and_cancel = 1;  // button kinds
constexpr std::uint32_t rooms_allowed = 1;     // a scene flag
constexpr float left = -1, middle = 0, right = 1;
constexpr Size plain_frame{566, 392}, plain_button{162, 60};
constexpr float plain_margin = 30;
constexpr auto offer_verb = "prop";
constexpr std::string_view room_verbs[] = {"friend", "enter_private_room", "enter_redpacket", "enter", "show"};

// A file that is no picture would make a button of no size, and the popup could not be left.
std::string cached_picture(const json_value& address) {
    const auto path = class_global_thread::guide_picture_path(address.str());
    return !path.empty() && TextureCache::instance().tryLoad(path) ? path : std::string();
}

// The operator's picture at its own size, unless it is larger than the screen: the buttons sit on its edges.
Size fitted_frame(Size picture) {
    const Size screen = visible_size();
    const float scale =
        std::min({1.f, screen.width / std::max(picture.width, 1.f), screen.height / std::max(picture.height, 1.f)});
    return {picture.width * scale, picture.height * scale};
}

}  // namespace

UIGuideAction::GuideAction UIGuideAction::GuideAction::read(const json_value& action) {
    const auto offer = action["prop_data"];
    return {.push_id = get_share_global_data()->get_push_id(),
            .background = cached_picture(action["bg_url"]),
            .ok_picture = cached_picture(action["ok_url"]),
            .cancel_picture = cached_picture(action["cancel_url"]),
            .command = action["command_str"].str(),
            .button_kind = action["btn_type"].i32(),
            .scene_flags = action["int_scene"].u32(),
            .modules = action["int_module"].u32(),
            .payment_mask = offer["payment_mask"].u32(),
            .product = {.id = offer["id"].str(),
                        .name = offer["name"].str(),
                        .kind = offer["kind"].i32(),
                        .price = offer["price"].i32()}};
}

std::uint32_t UIGuideAction::GuideAction::usable_channels() const {
    return get_share_global_data()->pay_mask & payment_mask;
}

void UIGuideAction::ShowPushedActions(Node* layer) {
    ui::observe(layer, notification::thread_guide,
                {layer, [](const Notification& action) { ShowGuideAction(action.text); }});
}

void UIGuideAction::ShowGuideAction(const std::string& text) {
    const auto json = json_value::parse(text);
    if (!json.valid()) return UIHinting::ShowHinting("解析拍卖数据失败");
    const auto action = GuideAction::read(json);
    if (!judge_limit(action)) return;
    if (auto* popup = ui::instance<UIGuideAction>()) popup->show_guide_action(action);
}

bool UIGuideAction::init() {
    if (!UIPopups::init()) return false;
    hide_close_btn(false);
    m_ok = ui::add_button(GetPopupGui(), "", {}, this, &UIGuideAction::on_btn_ok, ui::Sound::none);
    m_cancel = ui::add_button(GetPopupGui(), "", {}, this, &UIGuideAction::on_btn_cancel);
    show_buttons({.button_kind = ok_only});
    return true;
}

bool UIGuideAction::judge_limit(const GuideAction& action) {
    if (action.modules != 0 && !(action.modules & get_share_global_data()->module_mask)) return false;
    if (action.scene_flags & rooms_allowed) return action.verb() != offer_verb || action.usable_channels() != 0;
    return std::ranges::count(room_verbs, action.verb()) == 0;
}

void UIGuideAction::show_guide_action(const GuideAction& action) {
    // The popup cannot open again until the previous action has zoomed out.
    if (is_closing() || (m_answered && isVisible())) {
        return scheduleOnce("next_action", 0.05f, {this, [this, action] { show_guide_action(action); }});
    }
    unschedule("next_action");

    m_action = action;
    m_answered = false;
    SetPopupGui(action.background.empty() ? "common_new/popus_back.png" : action.background);
    SetSizeP(action.background.empty() ? plain_frame : fitted_frame(GetPopupGui()->getTextureSize()));
    show_buttons(action);

    answer(guide_answer::shown);
    ui::raise_to_top(this);
    openPopups(false);
}

// Another kind of buttons leaves them as they are, and OK is always one of them.
void UIGuideAction::show_buttons(const GuideAction& action) {
    if (action.button_kind != ok_only && action.button_kind != ok_and_cancel) return;
    const bool alone = action.button_kind == ok_only;
    show_button(m_ok, action.ok_picture, "common_new/btn/btn_green_noimage.png", "确定", alone ? middle : right);
    show_button(m_cancel, action.cancel_picture, "common_new/btn/btn_red_noimage.png", "取消", left);
    m_ok->setVisible(true);
    m_cancel->setVisible(!alone);
}

// The operator's picture is drawn to fit the frame's edge; a plain button keeps clear of it, and needs a title.
void UIGuideAction::show_button(Button* button, const std::string& cached, const std::string& plain, const char* title,
                                float side) {
    button->setScale9Enabled(false);
    button->loadTextureNormal(cached.empty() ? plain : cached);
    if (cached.empty()) ui::stretch(button, plain_button);
    button->setTitleFontSize(26);
    button->setTitleText(cached.empty() ? title : "");

    const float margin = cached.empty() ? plain_margin : 0;
    const Point reach = GetSizeP().centre() - button->getSize().centre() - Point{margin, margin};
    button->setPosition({side * reach.x, -reach.y});
}

// The store holds the id of the action that came last, which need not be the one on screen.
void UIGuideAction::answer(int value) const {
    get_share_global_data()->set_push_id(m_action.push_id);
    get_share_game_push()->push_action_back(value);
}

// A tap during the opening zoom counts as well; the popup then closes once it has opened.
bool UIGuideAction::take_answer(int value) {
    if (m_answered || is_closing()) return false;
    m_answered = true;
    answer(value);
    closePopups(false);
    return true;
}

void UIGuideAction::on_btn_ok() {
    if (!take_answer(guide_answer::accepted)) return;
    if (m_action.verb() != offer_verb)
        return NotificationCenter::instance().post(notification::do_guide, m_action.command);

    if (m_action.usable_channels() == 0) return;
    if (auto* payment = UIPay::Instance()) {
        payment->openPopups(false);
        payment->show_customized_pay(m_action.product, m_action.usable_channels());
    }
}

void UIGuideAction::on_btn_cancel() { take_answer(guide_answer::cancelled); }

}  // namespace hall
