/*
 * Shows a full-screen page with two red-packet entries for one game, the player's beans and a
 * bubble with the rules. show_redacket clears both entries, fills them from the stored groups and
 * animates the page in. Each entry works out from the store's rooms whether it is open, and a tap
 * then gives a hint, opens the bean shop or posts the command to enter. Returning hides the layer
 * instead of destroying it, so the next show starts from used widgets.
 */
#include "lobby/red_packet/layer_redpacket.h"

#include "core/store/global_data.h"
#include "lobby/entry/command_bus.h"
#include "lobby/home/fade.h"
#include "lobby/red_packet/packet_rule.h"
#include "shop/offers/ui_simple_shop.h"
#include "shop/window/ui_shop.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr int rule_message = 11;
constexpr float entry_seconds = 0.1f, exit_seconds = 0.2f;
constexpr auto not_open_yet = "暂未开放，敬请期待";

class_global_data& store() { return *get_share_global_data(); }
std::string picture(const std::string& name) { return "common_new/ui_redpacket/" + name + ".png"; }

// Joins the items of all groups that carry the game's id, in stored order. A game without a group
// gives an empty list, which leaves both entries closed.
std::vector<struct_packet_item> packet_items_of(int game_id) {
    std::vector<struct_packet_item> items;
    for (const auto& group : store().red_packets) {
        if (group.id == game_id) items.insert(items.end(), group.items.begin(), group.items.end());
    }
    return items;
}

void on_action_show(Widget* widget) {
    fade_tree_in(widget, entry_seconds);
    // Set on each show, so the growth from 0.8 to 1 is seen again when the widget was left at full
    // size.
    widget->setScale(0.8f);
    widget->runAction(act::scale_to(entry_seconds, 1));
}

void on_action_out(Widget* widget) {
    widget->setScale(1);
    fade_tree_out(widget, exit_seconds);
}

void on_btn_beans_shop() { UIShop::ShowTab(shop_tab::beans); }

}  // namespace

bool redpacket_item::init() {
    if (!Button::init()) return false;
    const auto ground = picture("ground_radpacket");
    loadTextures(ground, ground, ground);
    ui::on_tap(this, this, &redpacket_item::on_btn_redpacket);

    constexpr Color small_print{255, 231, 158};
    m_name = ui::add_bitmap_label(this, "common/ui_redpacket/num_hongbaocs.fnt", "", {0, 130});
    m_desc = ui::add_label(this, "", 30, {255, 249, 219}, {0, -68});
    m_base = ui::add_label(this, "", 24, small_print, {0, -113});
    m_tax = ui::add_label(this, "", 24, small_print, {0, -140});
    m_closed_hint = ui::add_image(this, picture("item_hint"), {0, -128});
    ui::add_label(m_closed_hint, not_open_yet, 26, {255, 247, 197});
    return true;
}

void redpacket_item::clear_item() { set_item_info({}); }

void redpacket_item::set_item_info(const struct_packet_item& item) {
    m_item = item;
    m_name->setText(item.name);
    m_desc->setText(item.desc);
    m_base->setText(item.base_desc);
    m_tax->setText(item.tax_desc);
    // Open means that the store has a red-packet room of the same game and kind. Kind 0 is ruled
    // out first, so a cleared entry cannot match a room. The result is kept, and a room that is
    // added later counts from the next set_item_info.
    m_open =
        item.kind != 0 && std::ranges::any_of(store().rooms, [&item](const auto& room) {
            return room.room_mode == room_modes::red_packet && room.game_id == item.id && room.room_kind == item.kind;
        });
    m_closed_hint->setVisible(!m_open);
}

void redpacket_item::on_btn_redpacket() {
    if (!m_open) return UIHinting::ShowHinting(not_open_yet);
    // Having exactly the limit is enough: with a limit of 500, 499 beans lead to the shop and 500
    // enter.
    if (store().user_data.beans < m_item.limit) return UISimpleShop::ShowSimpleShop(product_kind::beans, 0);
    // Game 25 and kind 3 give 250003. The two parts stay distinct as long as the kind is below
    // 10000, and the LL keeps the product in 64 bits.
    post_task_command(format("enter_redpacket:%lld", m_item.id * 10000LL + m_item.kind));
}

void layer_redpacket::ShowRedPacket(int game_id) {
    if (auto* hall = ui::instance<layer_redpacket>()) hall->show_redacket(game_id);
}

bool layer_redpacket::init() {
    if (!Layout::init()) return false;
    setSize(visible_size());
    const Point half = getSize().centre();
    auto* page = ui::add_nine_slice(this, "common_new/ui_redpacket/mask.jpg", getSize(), half);
    // A tap on the page closes the bubble. The handler reads m_rule_bubble only when it runs, so
    // it can be set before add_rule has made the bubble.
    ui::on_tap(
        page, this, [this] { m_rule_bubble->setVisible(false); }, ui::Sound::none);

    ui::add_image(page, picture("title"), {0, half.y - 58});
    m_left = ui::add(page, make<redpacket_item>(), {-200, 0});
    m_right = ui::add(page, make<redpacket_item>(), {200, 0});
    m_return_button =
        ui::add_button(page, picture("btn_return"), {34 - half.x, half.y - 48}, this, &layer_redpacket::on_btn_return);
    add_rule(page);
    add_beans(page);
    return true;
}

void layer_redpacket::add_rule(Node* page) {
    m_rule_button = ui::add_plain_button(page, picture("btn_redpacket"), {getSize().width / 2 - 100, -250}, this,
                                         &layer_redpacket::on_btn_rule);
    m_rule_bubble = ui::add_image(m_rule_button, picture("img_rule"), {-50, 0}, {1, 0.25f});
    // The bubble takes touches itself, so that a tap on the rules does not reach the page and
    // close them.
    m_rule_bubble->setTouchEnabled(true);
    m_rule = ui::add_label(m_rule_bubble, "", 26, {153, 75, 32}, {-312, 50});
}

void layer_redpacket::add_beans(Node* page) {
    const Point half = getSize().centre();
    m_beans_button = ui::add_plain_button(page, picture("btn_beans"), {175 - half.x, half.y - 50}, &on_btn_beans_shop);
    // Without the bean shop the button still shows the balance, but takes no tap and has no plus
    // picture.
    m_beans_button->setTouchEnabled(store().have_module_beans_shop());
    ui::add_image(m_beans_button, picture("img_beans"), {-65, 0});
    ui::add_image(m_beans_button, picture("btn_add"), {65, 0})->setVisible(store().have_module_beans_shop());
    m_beans = ui::add_bitmap_label(m_beans_button, "common/ui_redpacket/num_dtsz.fnt", "", {-44, 0}, anchor::left);
    // Sets the first value at once; later ones come with the notification. m_beans must exist by
    // now.
    on_update_user_data();
    ui::observe(this, notification::update_self_data, &layer_redpacket::on_update_user_data);
}

// Both the entry and the exit animation go through this list, so a part added here moves in both.
std::array<Widget*, 5> layer_redpacket::moving_parts() const {
    return {m_left, m_right, m_rule_button, m_return_button, m_beans_button};
}

void layer_redpacket::show_redacket(int game_id) {
    // The game may have just one of the two kinds, and the other entry would otherwise keep the
    // item of the game shown before.
    m_left->clear_item();
    m_right->clear_item();
    const auto items = packet_items_of(game_id);
    for (const auto& item : items) {
        // If several items share a kind, the last one stays.
        if (item.kind == room_bit::red_packet_first) m_left->set_item_info(item);
        if (item.kind == room_bit::red_packet_second) m_right->set_item_info(item);
    }
    m_rule->setTextEx(red_packet_rule(store().get_common_message_value(rule_message), items), 530, text_fit::wrap);
    m_rule_bubble->setVisible(false);

    // Cancels the delayed hide that on_btn_return may have left running. Without this, a page
    // reopened within 0.2 seconds would vanish again.
    stopAllActions();
    setVisible(true);
    std::ranges::for_each(moving_parts(), on_action_show);
}

void layer_redpacket::on_update_user_data() { m_beans->setText(std::to_string(store().user_data.beans)); }

void layer_redpacket::on_btn_rule() {
    if (m_rule_bubble->isVisible()) return m_rule_bubble->setVisible(false);
    m_rule_bubble->setVisible(true);
    // Starts from nothing on each opening and grows out of the anchor on its right edge, a quarter
    // of the way up.
    m_rule_bubble->setScale(0);
    m_rule_bubble->runAction(act::scale_to(0.2f, 1));
}

void layer_redpacket::on_btn_return() {
    std::ranges::for_each(moving_parts(), on_action_out);
    // The wait is as long as the fade, so the parts are gone before the layer hides.
    runAction(act::sequence({act::delay(exit_seconds), act::hide()}));
}

}  // namespace hall
