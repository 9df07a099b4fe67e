/*
 * Offers a way on when gold or beans run short: buy a pack, visit the shop, or share for relief.
 * The two entry points pick a product with choose_product and differ in the decision function they
 * give to show, which turns the product and the player's state into an Offer. show then stores the
 * product, and switch_visiable_type arranges the popup for that offer. The buttons act on the
 * stored product later, so it must match what is on screen.
 */
#include "shop/offers/ui_simple_shop.h"

#include <algorithm>
#include <optional>

#include "account/guide/global_thread.h"
#include "core/store/global_data.h"
#include "game/room/game_room.h"
#include "shop/pay/ui_pay.h"
#include "shop/window/ui_shop.h"
#include "social/share/wechat_share.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr int beans_relief_message = 15, gold_relief_message = 16;
// What a yuan buys without a bonus.
constexpr std::int64_t gold_per_yuan = 10000, beans_per_yuan = 10;
constexpr int button_y = -129, name_y = -35, bonus_y = -41, bonus_gap = 8;

class_global_data& store() { return *get_share_global_data(); }
std::string picture(const std::string& name) { return "common_new/ui_simple_shop/" + name + ".png"; }
bool in_game() { return store().get_curr_scene() == scene_id::game; }

// Empty while there is no game frame, so callers have to handle having no room.
std::optional<struct_room_data> current_room() {
    if (!store().get_game_frame()) return std::nullopt;
    return get_share_game_room()->get_room_data();
}

// Red-packet rooms lead to the beans product, other rooms to the one their rule names. With no
// room the product is returned as constructed.
struct_product_data product_of_room() {
    struct_product_data product;
    const auto room = current_room();
    if (!room) return product;
    if (room->room_kind & (room_bit::red_packet_first | room_bit::red_packet_second)) {
        store().get_product_beans_data(product);
    } else {
        // The "topup" value of the room's rule serves as the product id in the lookup, with "30"
        // handed in as the default.
        const auto price = class_tools::get_rule_value(room->rule, "topup", "30");
        store().get_product_data_by_id(product, class_tools::to_int(price));
    }
    return product;
}

struct_product_data choose_product(int type, int price) {
    // In a game the room alone decides; type and price are ignored.
    if (in_game()) return product_of_room();
    struct_product_data product;
    // Gold with a price of 0 goes to the general lookup in the last branch, as does any type
    // besides gold and beans.
    if (type == product_kind::gold && price != 0) {
        store().get_product_data_by_id(product, price);
    } else if (type == product_kind::beans) {
        store().get_product_beans_data(product);
    } else {
        store().get_product_data(product);
    }
    return product;
}

// Anything but ingots and beans is called "金币", including a kind that is not known here.
const char* fund_name(int kind) {
    if (kind == product_kind::ingot) return "元宝";
    return kind == product_kind::beans ? "金豆" : "金币";
}

bool shop_sells(int kind) {
    if (kind == product_kind::beans) return store().have_module_beans_shop();
    return kind == product_kind::gold && store().have_module_shop();
}

bool game_gives_relief() {
    if (!store().have_module_share_wechat() || !in_game()) return false;
    const auto room = current_room();
    // An unknown room does not rule relief out; a known one must have its game in relief_game.
    return !room || std::ranges::count(store().relief_game, room->game_id) > 0;
}

bool relief_is_due(int kind) {
    const auto& user = store().user_data;
    // Gold in the bank counts too, so a player with none in hand but enough in the bank is not
    // due. A share count of 0 rules relief out whatever the balance.
    if (kind == product_kind::gold) return user.gold_with_bank() < store().relief_gold && user.share_gold_count != 0;
    // Compared as unsigned 32-bit values: a bean count of -1 becomes 4294967295 and does not count
    // as low.
    return static_cast<std::uint32_t>(user.beans) < static_cast<std::uint32_t>(store().relief_beans) &&
           user.share_beans_count != 0;
}

// Empty when the pack holds no more than its price buys anyway.
std::string bonus_text(const struct_product_data& product) {
    // A pack of 350 beans for 30 yuan has 350 - 30 * 10 = 50 extra and reads "加赠50金豆".
    if (product.kind == product_kind::beans) {
        const auto extra = product.beans - product.price * beans_per_yuan;
        return extra > 0 ? "加赠" + std::to_string(extra) + "金豆" : "";
    }
    const auto extra = product.gold - product.price * gold_per_yuan;
    // Extras below 10000 are written out in full. Above that, integer division drops the rest:
    // 50000 reads "5万", and 15000 reads "1万".
    return extra > 0 ? "加赠" + (extra < 10000 ? std::to_string(extra) : std::to_string(extra / 10000) + "万") + "金币"
                     : "";
}

}  // namespace

void UISimpleShop::ShowSimpleShop(int type, int price) { show(choose_product(type, price), shortage_offer); }

void UISimpleShop::ShowGiftShop(int type, int price) { show(choose_product(type, price), gift_offer); }

// The offer is decided before anything opens, so that the buttons never stand for another product than the one shown.
void UISimpleShop::show(const struct_product_data& product, Decision decide) {
    // With neither sharing nor a shop that takes payment, the popup would have nothing to offer,
    // so a hint takes its place.
    if (!store().have_module_share_wechat() && !(store().have_module_shop() && store().is_pay_version())) {
        UIHinting::ShowHinting(format("%s不足，无法继续后续操作", fund_name(product.kind)));
        return;
    }
    auto* popup = ui::instance<UISimpleShop>();
    if (!popup) return;
    const auto offer = decide(product);
    // The decision function may already have shown a hint. Offer::none also hides a popup still
    // open from an earlier call, whose product would no longer fit.
    if (offer == Offer::none) return ui::set_shown(popup, false);
    if (!popup->openPopups(false)) return;
    // Stored before switch_visiable_type runs, because that picks pictures and texts by the
    // product's kind through for_beans().
    popup->m_product_data = product;
    popup->switch_visiable_type(offer);
}

// Relief comes before buying: a player who is due gets the share button, joined by the shop button
// if the shop sells this kind. Without relief the pack itself is offered, and without a shop as
// well there is just a hint.
UISimpleShop::Offer UISimpleShop::shortage_offer(const struct_product_data& product) {
    if (product.kind == 0) UIHinting::ShowHinting("未检查到商品");
    if (product.kind != product_kind::gold && product.kind != product_kind::beans) return Offer::none;

    const bool shop = shop_sells(product.kind);
    if (game_gives_relief() && relief_is_due(product.kind)) return shop ? Offer::share_or_shop : Offer::share;
    if (shop) return Offer::top_up;
    UIHinting::ShowHinting(format("%s不足", fund_name(product.kind)));
    return Offer::none;
}

// Gives no hint when the shop does not sell this kind; show then hides the popup without a word.
UISimpleShop::Offer UISimpleShop::gift_offer(const struct_product_data& product) {
    return shop_sells(product.kind) ? Offer::gift : Offer::none;
}

bool UISimpleShop::init() {
    if (!UIPopups::init()) return false;
    SetPopupGui(picture("gui_gold_buy"));
    SetSizeP({566, 360});
    hide_close_btn(false);

    auto* frame = GetPopupGui();
    m_ptr_img_title = ui::add_image(frame, picture("title_1"), {0, 135});
    m_ptr_btn_top_up = ui::add_button(frame, picture("btn_top_up"), {}, this, &UISimpleShop::on_btn_shop);
    m_ptr_btn_share = ui::add_button(frame, picture("btn_share"), {}, this, &UISimpleShop::on_btn_share);
    m_ptr_font_price = ui::add_bitmap_label(frame, "common/ui_simple_shop/num_jinqian.fnt", "", {-185, 80});
    m_ptr_font_price->setRotation(-15);
    m_ptr_font_name = ui::add_bitmap_label(frame, "common/ui_simple_shop/num_goldlibao.fnt", "");
    m_ptr_font_extra = ui::add_bitmap_label(frame, "common/ui_simple_shop/num_jb_x.fnt", "");
    m_ptr_label_text = ui::add_label(frame, "", 26, {255, 246, 232}, {0, -70});

    ui::on_tap(this, this, &UISimpleShop::on_touch_event, ui::Sound::none);
    setTouchEnabled(false);
    // Closes the popup when thread_share is announced, so the offer does not stay up after that.
    ui::observe(this, notification::thread_share, {this, [this] { closePopups(false); }});
    return true;
}

bool UISimpleShop::for_beans() const { return m_product_data.kind == product_kind::beans; }

void UISimpleShop::switch_visiable_type(Offer offer) {
    m_offer = offer;
    const bool pack = sells_pack();
    // Builds the picture name from currency and purpose, for example "gui_beans_share", so a
    // picture must exist for each of the four pairs.
    SetPopupGui(picture(format("gui_%s_%s", for_beans() ? "beans" : "gold", pack ? "buy" : "share")));
    m_ptr_img_title->loadTexture(picture(offer == Offer::gift ? "title_3" : for_beans() ? "title_2" : "title_1"));

    // Two buttons stand at -130 and 130. For the other offers the spread is 0, which puts a single
    // button in the centre.
    const int spread = offer == Offer::share_or_shop ? 130 : 0;
    m_ptr_btn_top_up->loadTextureNormal(picture(pack ? "btn_top_up" : "btn_shop"));
    m_ptr_btn_top_up->setPosition({-spread, button_y});
    m_ptr_btn_top_up->setVisible(offer != Offer::share);
    m_ptr_btn_share->setPosition({spread, button_y});
    m_ptr_btn_share->setVisible(!pack);

    for (auto* label : {m_ptr_font_price, m_ptr_font_name, m_ptr_font_extra}) label->setVisible(pack);
    m_ptr_label_text->setVisible(!pack);
    pack ? show_pack_texts() : show_relief_text();
}

void UISimpleShop::show_pack_texts() {
    const auto bonus = bonus_text(m_product_data);
    m_ptr_font_price->setText(format("%d元", m_product_data.price));
    // Without a bonus the name gets "礼包" added and stands alone; with one, the bonus text follows
    // it.
    m_ptr_font_name->setText(m_product_data.name + (bonus.empty() ? "礼包" : ""));
    // Back to the centre first, since an earlier pack with a bonus may have moved the name to the
    // left.
    m_ptr_font_name->setPosition({0, name_y});
    m_ptr_font_extra->setText(bonus);
    // Overrides the visibility that switch_visiable_type has just set for all three pack labels.
    m_ptr_font_extra->setVisible(!bonus.empty());
    if (bonus.empty()) return;

    // The widths depend on the texts, so they are read after setText.
    const int name_width = static_cast<int>(m_ptr_font_name->getSize().width);
    const int extra_width = static_cast<int>(m_ptr_font_extra->getSize().width);
    // Centres name and bonus as one line around 0, before the gap is added. With widths of 200 and
    // 100 the seam is at 50: the name is centred at -50 and reaches from -150 to 50, and the bonus
    // is centred at 50 + 8 + 50 = 108 and starts at 58.
    const int seam = (name_width - extra_width) / 2;
    const int name_x = seam - name_width / 2;
    m_ptr_font_name->setPositionX(static_cast<float>(name_x));
    m_ptr_font_extra->setPosition({seam + bonus_gap + extra_width / 2, bonus_y});
}

// Puts the player's share count for the currency in question in place of {COUNT} in the configured
// message.
void UISimpleShop::show_relief_text() {
    const auto& user = store().user_data;
    const auto text = store().get_common_message_value(for_beans() ? beans_relief_message : gold_relief_message);
    const int count = for_beans() ? user.share_beans_count : user.share_gold_count;
    m_ptr_label_text->setText(class_tools::string_replace_key_with_integer(text, "{COUNT}", count));
}

void UISimpleShop::on_btn_shop() {
    if (sells_pack()) return UIPay::ShowPay(m_product_data, false);
    // Relief offers sell no pack, so the button leads to the shop tab of the missing currency
    // instead of the pay popup.
    UIShop::ShowTab(for_beans() ? shop_tab::beans : shop_tab::gold);
}

void UISimpleShop::on_btn_share() {
    const int id = for_beans() ? share_id::beans_relief : share_id::gold_relief;
    // The callback has to match the currency, as beans and gold have separate handlers for the
    // outcome of a share.
    const class_tools::host_callback receiver{
        get_share_global_thread(),
        for_beans() ? &class_global_thread::on_share_callback_beans : &class_global_thread::on_share_callback_gold};
    struct_share_wechat setting;
    store().get_share_wechat_type_ver(id, setting);

    // The setting for this share id chooses between poster and text. For the poster, format fills
    // in the id and leaves {GAMEID} in the names as a placeholder.
    if (setting.type == wechat_share::picture_type) {
        const wechat_share::cached_picture poster{.share_type = id,
                                                  .file = format("share_%d_{GAMEID}.png", id),
                                                  .version_key = format("share_wechat_%d_{GAMEID}", id),
                                                  .version = setting.version};
        return wechat_share::share_picture(poster, wechat_share::timeline, receiver);
    }
    auto text = wechat_share::daily_text(wechat_share::timeline_message);
    // Bean relief has its own list of texts; the daily text is passed along with it, and gold
    // relief uses the daily text directly.
    if (for_beans()) text = wechat_share::any_of(store().wechat_beans_texts, text);
    wechat_share::share_text(text, wechat_share::timeline, receiver);
}

void UISimpleShop::on_touch_event() {
    // A tap on the popup's own picture is ignored; one beside it closes the popup.
    if (!GetPopupGui()->hitTest(getTouchEndPos())) closePopups(false);
}

}  // namespace hall
