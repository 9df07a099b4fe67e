/*
 * Keeps the bugle page and the chat page in one frame and shows one of them at a time. The static
 * functions fetch the popup through ui::instance and do nothing when there is none. Opening and
 * tab taps both end in turn_to, which switches pages and tabs together, while show_heading decides
 * whether the tabs or a title picture stand at the top.
 */
#include "social/bugle/ui_bugle_send_ex.h"

#include "core/store/global_data.h"
#include "game/chat/ui_game_chat.h"
#include "social/bugle/ui_bugle_send.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr Size frame_size{820, 530};
constexpr auto bugle_title = "common_new/title/title_chat.png", chat_title = "common_new/title/title_chat1.png";

bool in_game() { return get_share_global_data()->get_curr_scene() == scene_id::game; }

}  // namespace

void UIBugleSendEx::ShowBugleSend(bool show, bool animated) {
    auto* popup = ui::instance<UIBugleSendEx>();
    if (!popup) return;
    // Leaves before the open and close steps, so the pages, the tabs and the heading stay as they
    // were.
    if (!animated) return popup->setVisible(show);

    popup->show_bugle_send(show);
    if (!get_share_global_data()->have_module_bulge()) return;
    popup->show_heading(in_game(), bugle_title);
    ui::raise_to_top(popup);
}

void UIBugleSendEx::ShowGameChat() {
    if (auto* popup = ui::instance<UIBugleSendEx>()) popup->show_game_chat();
}

void UIBugleSendEx::InitGameChat(const std::vector<std::string>& phrases) {
    if (auto* page = Instance()) page->init_game_chat(phrases);
}

UIGameChat* UIBugleSendEx::Instance() {
    auto* popup = ui::instance<UIBugleSendEx>();
    return popup ? popup->m_chat_page : nullptr;
}

bool UIBugleSendEx::init() {
    if (!UIPopups::init()) return false;
    SetSizeP(frame_size);
    SetPopupGui("common_new/ui_rank_gold/rank_bg.png");
    auto* frame = GetPopupGui();
    m_title = ui::add_title(frame, bugle_title);

    m_tab_bar = ui::add_image(frame, "common_new/uitabtop_2.png", {0, frame_size.height / 2});
    m_tab_bar->setVisible(false);
    m_chat_tab = add_tab("chat", -86, {this, &UIBugleSendEx::on_btn_turn_chat});
    m_bugle_tab = add_tab("bugle", 86, {this, &UIBugleSendEx::on_btn_turn_bugle});
    ui::set_enabled(m_chat_tab, false);

    // Children of the frame are placed from its centre. For 820 by 530 this is (-410, -265), the
    // lower left corner from which the pages lay themselves out.
    const Point corner = frame_size.centre() * -1;
    m_bugle_page = ui::add(frame, UIBugleSend::create(), corner);
    m_chat_page = ui::add(frame, UIGameChat::create(), corner);
    return true;
}

// A tab's disabled picture is its selected look.
Widget* UIBugleSendEx::add_tab(const std::string& name, float x, ui::TapHandler handler) {
    const auto stem = "common_new/ui_game_chat/btn_" + name;
    auto* tab = ui::add_plain_button(m_tab_bar, stem + "_0.png", {x, 0}, std::move(handler));
    // In order the normal, pressed and disabled pictures. The name "chat" gives btn_chat_0.png
    // twice, then btn_chat_1.png.
    tab->loadTextures(stem + "_0.png", stem + "_0.png", stem + "_1.png");
    return tab;
}

void UIBugleSendEx::show_bugle_send(bool show) {
    if (show) {
        // The page changes only when openPopups reports true. Otherwise the one the player had
        // turned to stays.
        if (openPopups()) turn_to(false);
    } else if (closePopups()) {
        // Both pages are hidden whichever was in front, so the bugle page stops appending pushes
        // once the popup is closed.
        m_bugle_page->show_bugle_send(false);
        m_chat_page->show_game_chat(false);
    }
}

void UIBugleSendEx::show_game_chat() {
    const bool with_bugles = get_share_global_data()->have_module(module_bit::bugle | module_bit::push_message);
    const bool with_tabs = with_bugles && in_game();
    // openPopups must stay the first operand: placed second, it would be skipped whenever there
    // are no tabs, and the popup would not open. Without tabs the player cannot switch, so the
    // chat page is turned to every time.
    if (openPopups() || !with_tabs) turn_to(true);
    if (!with_bugles) ui::play_click();
    show_heading(with_tabs, chat_title);
}

// Exactly one page is shown, and its own tab is the disabled one. Turning to the bugle page also
// rebuilds its history.
void UIBugleSendEx::turn_to(bool chat) {
    m_chat_page->show_game_chat(chat);
    m_bugle_page->show_bugle_send(!chat);
    ui::set_enabled(m_chat_tab, !chat);
    ui::set_enabled(m_bugle_tab, chat);
}

void UIBugleSendEx::show_heading(bool tabs, const std::string& title) {
    m_tab_bar->setVisible(tabs);
    // The title is hidden through its parent, which takes along whatever else that node holds.
    m_title->getParent()->setVisible(!tabs);
    if (!tabs) m_title->loadTexture(title);
}

}  // namespace hall
