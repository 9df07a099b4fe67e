/*
 * Fills one reusable popup with the record of the player asked for, and turns its buttons into
 * requests to the game frame. ShowGameUserInfo stores the user id and the gift callback, fills the
 * record, arranges the buttons and shows the props for the own player or the gifts for another.
 * m_user_id ties the steps together: handlers look the player up again by it, since that player
 * may be gone by then, and dismissing sets it to 0. A handler that needs the id must therefore
 * read it before it dismisses the card.
 */
#include "game/player_card/ui_game_user_info.h"

#include "core/tools/tools.h"
#include "game/player_card/game_panel.h"
#include "game/player_card/ui_game_gift_page.h"
#include "game/player_card/ui_game_prop_page.h"
#include "game/player_card/ui_game_report.h"
#include "social/friends/ui_friend_add.h"
#include "ui/panel.h"
#include "ui/widgets/ui_custom_image.h"
#include "ui/widgets/ui_rich_text.h"

namespace hall {

namespace {

constexpr Size card_size{700, 490};
constexpr Color brown{154, 84, 32};
constexpr int head_size = 142;
// The buttons on the right fill these from the top.
constexpr Point action_places[] = {{230, 175}, {230, 100}, {230, 35}};

std::string picture(const std::string& name) { return "common_new/gameinfo/" + name + ".png"; }

// The result is rounded down: 2 wins and 1 loss give 200 / 3 = 66. The sums are done in 64 bits,
// so large counts cannot overflow, and a player without games gets 0 instead of a division by
// zero.
int win_percent(const tagUserScore& score) {
    const auto games = std::int64_t{score.win_count} + score.lose_count + score.draw_count;
    return games == 0 ? 0 : static_cast<int>(std::int64_t{score.win_count} * 100 / games);
}

void on_btn_chram() { UIHinting::ShowHinting("使用互动表情，可增加减少TA的魅力值"); }

}  // namespace

UIGameUserInfo* UIGameUserInfo::Instance() { return game_panel<UIGameUserInfo>(100); }

void UIGameUserInfo::ShowGameUserInfo(bool report_allowed, int user_id, GiftCallback on_gift) {
    if (auto* card = Instance()) card->show_game_user_info(report_allowed, user_id, std::move(on_gift));
}

bool UIGameUserInfo::init() {
    if (!UIPopups::init()) return false;
    SetPopupGui(picture("gui"));
    SetSizeP(card_size);
    m_area = ui::add_nine_slice(GetPopupGui(), "common_new/kong.png", card_size);
    m_area->setTouchEnabled(true);

    add_head();
    add_rows();
    add_praise();
    add_actions();
    add_pages();

    ui::on_tap(this, this, &UIGameUserInfo::on_touch_event, ui::Sound::none);
    // The card is built once and stays hidden until show_game_user_info opens it with a player.
    ui::set_shown(this, false);
    ui::observe(this, notification::update_self_data, &UIGameUserInfo::on_update_user_data);
    return true;
}

void UIGameUserInfo::add_head() {
    auto* card = GetPopupGui();
    m_head = ui::add(card, UICustomImage::create(), {-245, 136});
    ui::add_image(card, picture("img_head"), {-245, 136});
    // The picture depends on the player, so it stays empty until the card is opened. The same goes
    // for the sex and money icons.
    m_vip = ui::add_image(card, {}, {-326, 172}, anchor::bottom_left);
    auto* charm = ui::add_plain_button(card, picture("bg_mlz"), {-246, 28}, this, &on_btn_chram);
    m_charm = ui::add_label(charm, "", 20, {255, 255, 255}, {0, 2});
}

void UIGameUserInfo::add_rows() {
    auto* card = GetPopupGui();
    m_sex = ui::add_image(card, {}, {-135, 190});
    m_nickname = ui::add_label(card, "", 22, brown, {-114, 190}, anchor::left);
    m_money_icon = ui::add_image(card, {}, {-135, 160});
    m_money = ui::add_bitmap_label(card, "common/gameinfo/num_gold.fnt", "", {-114, 160}, anchor::left);

    // Adds a heading picture and, 93 to its right, an empty label that is returned for show_record
    // to fill.
    const auto add_row = [card](const char* heading, float y) {
        ui::add_image(card, picture(heading), {-149, y}, anchor::left);
        return ui::add_label(card, "", 22, brown, {-56, y}, anchor::left);
    };
    m_rank = add_row("img_leave", 126);
    m_score = add_row("img_score", 93);
    m_win_rate = add_row("img_winning", 60);
    m_record = add_row("img_record", 27);
}

void UIGameUserInfo::add_praise() {
    auto* card = GetPopupGui();
    m_praise = ui::add_button(card, picture("btn_praise"), {-197, 86}, this, &UIGameUserInfo::on_btn_praise);

    auto* box = ui::add_nine_slice(card, picture("img_other_praise"), {108, 34}, {-226, 198});
    ui::add_image(box, picture("img_parise_1"), {-37, 0});
    ui::add_label(box, "赞", 22, {255, 255, 255}, {-13, 0});
    m_praise_count = ui::add_label(box, "", 22, {255, 230, 90}, {0, 0}, anchor::left);

    // This line shares the topmost place with the add button and the intimacy mark. They do not
    // collide, because this one is for the own card and those two are for other players.
    auto* line = ui::add_image(card, picture("img_praise"), action_places[0]);
    ui::add_image(line, picture("img_parise_1"), {-44, 0});
    m_own_praise = ui::add(line, UIRichText::create("Arial", 22, {255, 255, 255}, 460), {-24, 16});
}

void UIGameUserInfo::add_actions() {
    auto* card = GetPopupGui();
    // Report and kick get no place here, since theirs depends on which other buttons are shown;
    // show_actions sets it on opening.
    m_report = ui::add_button(card, picture("btn_report"), {}, this, &UIGameUserInfo::on_btn_report);
    m_kick = ui::add_button(card, picture("btn_t"), {}, this, &UIGameUserInfo::on_btn_kick);
    m_add =
        ui::add_button(card, picture("btn_add"), action_places[0], this, &UIGameUserInfo::on_btn_add, ui::Sound::none);
    auto* mark = ui::add_image(card, picture("img_intimacy"), action_places[0]);
    m_intimacy = ui::add_label(mark, "", 24, {255, 255, 255}, {42, 0});
}

void UIGameUserInfo::add_pages() {
    // The other parts of the card are placed from its middle, while the pages start at a corner:
    // half of 700 by 490 taken from zero gives -350, -245.
    const Point corner = Point{} - card_size.centre();
    m_gift_page = ui::add(GetPopupGui(), UIGameGiftPage::create(), corner);
    m_gift_page->on_gift = {this, &UIGameUserInfo::on_btn_gift};
    m_prop_page = ui::add(GetPopupGui(), UIGamePropPage::create(), corner);
    m_prop_page->on_going_shopping = {this, [this] { ui::set_shown(this, false); }};
}

void UIGameUserInfo::show_game_user_info(bool report_allowed, int user_id, GiftCallback on_gift) {
    auto* store = get_share_global_data();
    const auto* user = table_user(user_id);
    // Refusing here, before anything is stored, leaves the player and the gift callback of an
    // earlier opening as they were.
    if (user_id == 0 || !user || store->is_checking_version()) return;
    m_user_id = user_id;
    m_on_gift = std::move(on_gift);

    // The mode is a set of bits, so the red packet bit is tested alone and other bits may be set
    // beside it.
    const bool plays_for_beans = store->get_game_frame()->get_room_data().room_mode & room_modes::red_packet;
    m_money_icon->loadTexture(picture(plays_for_beans ? "img_beans" : "img_gold"));
    m_vip->loadTexture(format("common/gameinfo/vip%d.png", user->member));
    show_record(*user, true);

    // Compares addresses, so both lookups must return the same record for the own player.
    const bool own = user == own_table_user();
    show_actions(own, report_allowed);
    m_own_praise->getParent()->setVisible(own);
    m_praise_count->getParent()->setVisible(!own);
    m_prop_page->setVisible(own);
    m_gift_page->setVisible(!own);
    own ? m_prop_page->show_props() : m_gift_page->show_owned_gifts();
    openPopups();
}

// Refreshes the figures of the player last shown without opening the card or rearranging its
// buttons. If that player can no longer be found, the old figures stay.
void UIGameUserInfo::on_update_user_data() {
    const auto* user = table_user(m_user_id);
    if (!user) return;
    show_record(*user, false);
    if (user == own_table_user()) m_prop_page->show_props();
}

// Fills both forms of the praise count, the one for the own card and the one for others;
// show_game_user_info decides which is visible.
void UIGameUserInfo::show_record(const tagUserData& user, bool opening) {
    m_head->set_real_head(head_size, head_size, user.user_id, user.face_id, user.sex, opening);
    m_sex->loadTexture(picture(user.sex == sex_id::female ? "girl_mask" : "boy_mask"));
    m_nickname->setText(class_tools::gbk2utf(user.nickname));
    m_money->setText(std::to_string(user.gold));
    // The level name follows from the gold, not from the score.
    m_rank->setText(class_global_data::get_level_data(user.gold).level_name);
    m_score->setText(std::to_string(user.score));
    m_win_rate->setText(format("%d%%", win_percent(user)));
    m_record->setText(format("%d胜/%d负/%d平", user.win_count, user.lose_count, user.draw_count));
    m_charm->setText(format("魅力:%d", user.charm));
    m_praise_count->setText(format("(%d)", user.praise));
    m_own_praise->setText(format("赞 <color value=0xffffca13>(%d)", user.praise));
}

void UIGameUserInfo::show_actions(bool own, bool report_allowed) {
    const auto* store = get_share_global_data();
    const bool with_friends = !own && store->have_module_friend_system();
    struct_friend_data known;
    const bool is_friend = with_friends && store->get_friend_data_by_user_id(m_user_id, known);

    ui::set_shown(m_praise, !own && !m_praised.contains(m_user_id));
    ui::set_shown(m_add, with_friends && !is_friend);
    m_intimacy->getParent()->setVisible(is_friend);
    // For a player who is not a friend this writes the default value, unseen because the mark is
    // hidden.
    m_intimacy->setText(std::to_string(known.intimacy));
    ui::set_shown(m_report, !own && report_allowed);
    ui::set_shown(m_kick, !own);
    // The flags count as 0 or 1 and so pick the next free place. With friends the top place holds
    // the add button or the intimacy mark, so report goes to 100 and kick to 35. Without friends
    // report takes 175 and kick 100, or kick takes 175 if reporting is not allowed.
    m_report->setPosition(action_places[with_friends]);
    m_kick->setPosition(action_places[with_friends + report_allowed]);
}

void UIGameUserInfo::dismiss() {
    ui::set_shown(this, false);
    m_user_id = 0;
}

void UIGameUserInfo::on_touch_event() {
    // The popup itself receives taps from outside the card too, and only those close it.
    if (m_area->hitTest(getTouchEndPos())) return;
    UILoading::ShowLoading(false);
    // The player is forgotten only if the popup really closed, so a card that stays open keeps its
    // id.
    if (closePopups(true)) m_user_id = 0;
}

void UIGameUserInfo::on_btn_praise() {
    // Touch goes off before the request is sent, so a second tap cannot send another praise.
    m_praise->setTouchEnabled(false);
    const auto* own = own_table_user();
    if (!own || own->user_id == m_user_id) return;
    const auto* shown = table_user(m_user_id);
    if (!shown) return dismiss();
    // The record may have changed since the card was filled.
    m_praise_count->setText(format("(%d)", shown->praise));
    // A praise that did not go out is not given, and may be tried again.
    if (!get_share_global_data()->get_game_frame()->send_user_praise(own->user_id, m_user_id)) {
        m_praise->setTouchEnabled(true);
        return UIHinting::ShowHinting("网络异常，点赞未能发出，请重试");
    }
    // Remembered by user id, so the button stays hidden when this player's card is opened again,
    // until forget_praises clears the set.
    m_praised.insert(m_user_id);
}

void UIGameUserInfo::on_btn_kick() {
    // Copied first, because dismiss sets m_user_id to 0.
    const int target = m_user_id;
    dismiss();
    if (m_kick_pending) m_kick->setTouchEnabled(false);
    const auto* own = own_table_user();
    if (!own) return;
    if (get_share_global_data()->get_game_frame()->send_user_kick(own->user_id, target)) m_kick_pending = true;
}

void UIGameUserInfo::on_btn_report() {
    // The id must be passed on before dismiss clears it.
    UIGameReport::ShowGameReport(m_user_id);
    dismiss();
}

void UIGameUserInfo::on_btn_add() {
    const auto *own = own_table_user(), *user = table_user(m_user_id);
    // The own record is tested first, so two null pointers cannot pass as the same player. The
    // card stays open behind the friend request, unless the player is gone.
    if (!own || user == own) return;
    if (!user) return dismiss();
    UIFriendAdd::ShowAdd({.userid = user->user_id,
                          .faceid = user->face_id,
                          .sexid = user->sex,
                          .nickname = class_tools::gbk2utf(user->nickname)},
                         apply_source::player_card);
}

// The card goes first, since the script may open it again.
void UIGameUserInfo::on_btn_gift(int index, int count) {
    dismiss();
    // The callback is moved out before it runs. If it opens the card again, the new callback lands
    // in an empty member and is not wiped afterwards.
    std::exchange(m_on_gift, {})(index, count);
}

}  // namespace hall
