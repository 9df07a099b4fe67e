/*
 * Plays the guessing game as a chain of timed steps: offer, deal, pick under a countdown, the
 * server's answer, then another round or a last countdown to closing. The win and the amount come
 * from the server; the faces are chosen here afterwards to match them. Timers, card actions and
 * m_awaiting_result carry the game from step to step, so stop_playing must clear them before a new
 * offer and on closing. Each change of state is also posted as a notification.
 */
#include "game/mini_guess/ui_mini_guess.h"

#include <numeric>

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "engine/animation/armature.h"
#include "engine/base/clock.h"
#include "game/frame/game_frame.h"
#include "ui/panel.h"

namespace hall {

namespace {

constexpr int mini_game_id = 1;
// So faces 0 to 2 stand for a win and faces 3 to 5 for a loss.
constexpr int winning_faces = 3;  // the first ones; as many lose
constexpr auto countdown_timer = "countdown";

std::string file(const std::string& name) { return "common/ui_mini_guess/" + name; }
std::string face_picture(int face) { return file(format("%d.png", face)); }
std::string amount_font(bool as_win) { return file(as_win ? "num_shuying1.fnt" : "num_shuying2.fnt"); }
// Two rows of three around the middle column: index 0 is at (-132, 133) and index 4 at (0, 10).
Point card_place(int index) { return {(index % 3 - 1) * 132, index < 3 ? 133 : 10}; }

// The frame, while the player sits at its table.
class_game_frame* seated_frame() {
    auto* frame = get_share_global_data()->get_game_frame();
    return frame && frame->get_self_user_data() ? frame : nullptr;
}

// Narrows the card to nothing, swaps the picture while it can't be seen, and widens it again. The
// seconds are for each half, so 0.15 makes a turn of 0.3.
void turn_over(ImageView* card, const std::string& picture, float seconds) {
    card->runAction(
        act::sequence({act::scale_to(seconds, 0, 1), act::call({card, [card, picture] { card->loadTexture(picture); }}),
                       act::scale_to(seconds, 1, 1)}));
}

// The amount decides first, and the win matters only at zero: zero after a win is a loss let off,
// zero after a loss is a win gambled away.
const char* tip_after(bool win, std::int64_t amount, bool used_up) {
    if (amount > 0 && used_up) return "提示：游戏结束，关闭可获得当前奖金！";
    if (amount > 0) return "提示：关闭可获得当前奖金，继续翻牌进入下一轮";
    if (amount < 0) return "提示：免单失败，本局输赢将双倍结算";
    return win ? "提示：恭喜免单成功，欢迎下次参与" : "提示：很遗憾，您输掉了本局赢得的金币~";
}

}  // namespace

void UIMiniGuess::StartMiniGuess() {
    ui::instance<UIMiniGuess>();
    if (auto* frame = seated_frame()) frame->send_open_mini_game(mini_game_id);
}

void UIMiniGuess::ShowMiniGuess(int gold, int rounds, int seconds, std::int64_t amount) {
    if (auto* popup = ui::instance<UIMiniGuess>()) popup->showminiguess(gold, rounds, seconds, amount);
}

void UIMiniGuess::GetGuessResult(bool win, int round, int rounds, std::int64_t amount) {
    // An answer without a popup has nothing to show itself on and is dropped.
    if (auto* popup = ui::find_instance<UIMiniGuess>()) popup->getguessresult({win, round, rounds, amount});
}

bool UIMiniGuess::init() {
    if (!UIPopups::init()) return false;
    get_share_global_data()->mini_guess = this;
    SetPopupGui(file("gui.png"));
    SetSizeP({686, 626});
    hide_close_btn(false);
    auto* frame = GetPopupGui();
    frame->setPosition(getSize().centre());

    m_light = ui::add_image(frame, file("light_0.png"));
    ui::add_image(frame, file("gui_2.png"));
    m_round = ui::add_label(frame, "", 24, {177, 255, 135}, {241, 175});
    m_offer = ui::add_label(frame, "", 18, {121, 235, 93}, {0, -64});
    m_hint = ui::add_image(frame, {}, {0, -100});
    m_tip = ui::add_label(frame, "", 22, {133, 85, 8}, {0, -230});
    m_amount = ui::add_bitmap_label(frame, amount_font(true), "", {0, -272});
    add_cards();
    add_buttons();
    // The verdict and the flying amount are added last, so that they lie over the cards and
    // buttons.
    m_verdict = ui::add_image(frame, {}, {0, -140});
    m_flying_amount = ui::add_bitmap_label(frame, amount_font(true), "");
    return true;
}

void UIMiniGuess::add_cards() {
    for (int i = 0; i < card_count; ++i) {
        m_cards[i] = ui::add_image(GetPopupGui(), face_picture(i), card_place(i));
        ui::on_tap(m_cards[i], this, [this, i] { on_btn_card(i); });
    }
    m_check = ui::add_image(GetPopupGui(), file("img_check.png"));
}

void UIMiniGuess::add_buttons() {
    auto* frame = GetPopupGui();
    m_start = ui::add_button(frame, file("btn_start_1.png"), {0, -160}, this, &UIMiniGuess::on_btn_start);
    m_start->loadTextureDisabled(file("btn_start_2.png"));
    m_start_shine = ui::add(m_start, Armature::create(file("dh_kaishi.ExportJson")));
    m_close =
        ui::add_button(frame, file("btn_close.png"), {212, -160}, this, &UIMiniGuess::on_btn_close, ui::Sound::none);
    m_countdown_label = ui::add_label(m_close, "", 24, {255, 249, 237}, {0, 4}, anchor::left);
}

void UIMiniGuess::set_state(State state) {
    // Set before the post, so that a listener that asks for the state gets the new one.
    m_state = state;
    NotificationCenter::instance().post(notification::guess_type, {}, this);
}

// So that nothing left of one game acts on the next.
void UIMiniGuess::stop_playing() {
    m_awaiting_result = false;
    // This ends the blinking of the light as well, which is why showminiguess schedules it anew.
    unscheduleAll();
    lock_cards();
    for (auto* card : m_cards) card->stopAllActions();
    for (Node* node : std::initializer_list<Node*>{m_round, m_verdict, m_flying_amount}) node->stopAllActions();
}

// The common end for the close button and for a countdown that has run out.
void UIMiniGuess::finish() {
    stop_playing();
    closePopups();
    set_state(State::closed);
}

void UIMiniGuess::on_btn_close() {
    ui::play_click();
    finish();
}

void UIMiniGuess::showminiguess(int gold, int rounds, int seconds, std::int64_t amount) {
    // An offer can come while an earlier game is still on the screen, so that game is stopped
    // before anything is reset.
    stop_playing();
    m_seconds = seconds;
    for (int i = 0; auto* card : m_cards) {
        // A turn or a move that was cut short leaves a card narrowed or away from its place, so
        // picture, place and scale are all set again.
        card->loadTexture(face_picture(i));
        card->setPosition(card_place(i++));
        card->setScale(1);
    }
    for (Node* node : std::initializer_list<Node*>{m_verdict, m_check, m_flying_amount, m_countdown_label}) {
        node->setVisible(false);
    }
    ui::set_enabled(m_start, true);
    m_start_shine->setVisible(true);
    m_start_shine->playByIndex(0, Armature::Repeat::forever);
    m_close->loadTextures(file("btn_close_2.png"));
    show_offer(gold, rounds, amount);

    schedule("blink", 0.4f, {this, &UIMiniGuess::on_blink});
    class_tools::play_effect(file("music_open.mp3"));
    openPopups();
    set_state(State::shown);
}

void UIMiniGuess::show_offer(int gold, int rounds, std::int64_t amount) {
    // Zero counts as not won. The round label and the number of rounds go with a win; otherwise
    // the offer is to be let off.
    const bool won = amount > 0;
    m_offer->setText(won ? format("参加小游戏需要一次性支付%d金币，最多能参与%d轮", gold, rounds)
                         : format("参加小游戏需要一次性支付%d金币。", gold));
    m_round->setText("第1轮");
    m_round->setScale(1);
    m_round->setVisible(won);
    m_hint->loadTexture(file(won ? "img_hint_win.png" : "img_hint_loss.png"));
    m_tip->setText(won ? "提示：关闭可获得当前奖金，点击翻牌赢奖金翻倍" : "提示：关闭照常结算金币，点击翻牌赢免单");
    m_amount->setFntFile(amount_font(won));
    show_amount(amount, won);
}

void UIMiniGuess::show_amount(std::int64_t amount, bool with_plus) {
    m_amount->setText((with_plus ? "本局输赢：+" : "本局输赢：") + std::to_string(amount));
}

void UIMiniGuess::on_blink() {
    m_light_on = !m_light_on;
    m_light->loadTexture(file(m_light_on ? "light_1.png" : "light_0.png"));
}

void UIMiniGuess::on_btn_start() {
    ui::set_enabled(m_start, false);
    m_start_shine->stop();
    m_start_shine->setVisible(false);
    deal();
    set_state(State::started);
}

void UIMiniGuess::deal() {
    m_check->setVisible(false);
    class_tools::play_effect(file("music_trun.mp3"));
    // Each card has turned by 0.3 seconds, waits until 0.5 and is on the pile in the middle at
    // 0.7, just before the spread at 0.8. Changing one of these times means checking the others.
    for (auto* card : m_cards) {
        turn_over(card, file("card_back.png"), 0.15f);
        card->runAction(act::sequence({act::delay(0.5f), act::move_to(0.2f, {0, 76})}));
    }
    scheduleOnce("spread", 0.8f, {this, &UIMiniGuess::spread_cards});
}

void UIMiniGuess::spread_cards() {
    for (int i = 0; auto* card : m_cards) {
        // A card takes taps only once it is back in its place; until then it stays locked.
        card->runAction(act::sequence(
            {act::move_to(0.2f, card_place(i++)), act::call({card, [card] { card->setTouchEnabled(true); }})}));
    }
    start_countdown();
}

void UIMiniGuess::lock_cards() {
    for (auto* card : m_cards) card->setTouchEnabled(false);
}

// Serves both for the time to pick and for the time that the last result stays up. In either case
// the popup closes at zero.
void UIMiniGuess::start_countdown() {
    m_countdown = m_seconds;
    m_close->loadTextures(file("btn_close.png"));
    m_countdown_label->setText(format("(%ds)", m_countdown));
    m_countdown_label->setVisible(true);
    schedule(countdown_timer, 1, {this, &UIMiniGuess::on_countdown});
}

void UIMiniGuess::on_countdown() {
    // The lower bound keeps the count from going negative: a start at 0 or less gives 0 at the
    // first tick and closes the popup, while a start at 10 closes it at the tenth.
    m_countdown = std::max(m_countdown, 1) - 1;
    m_countdown_label->setText(format("(%ds)", m_countdown));
    if (m_countdown == 0) finish();
}

void UIMiniGuess::on_btn_card(int index) {
    if (m_state == State::closed) return;
    m_chosen = index;
    // One pick per deal: the other cards are locked before anything is sent. The choice is kept in
    // m_chosen, where the answer will need it.
    lock_cards();
    m_check->setPosition(card_place(index));
    m_check->setVisible(true);
    unschedule(countdown_timer);
    // A pick that could not go out waits for no answer.
    auto* frame = seated_frame();
    m_awaiting_result = frame && frame->send_mini_guess_checkid(index);
}

// An answer counts only for the pick it answers: once the popup is closed or a new offer shown, it changes nothing.
void UIMiniGuess::getguessresult(const Result& result) {
    // The exchange uses up the wait even when the state then rejects the answer, so a second
    // answer to the same pick does nothing.
    if (!std::exchange(m_awaiting_result, false) || m_state == State::closed) return;
    m_result = result;
    shuffle_faces(result.win);
    turn_over(m_cards[m_chosen], face_picture(m_faces[m_chosen]), 0.2f);
    scheduleOnce("result", 0.6f, {this, &UIMiniGuess::show_result});
    set_state(result.win ? State::won : State::lost);
}

// Lays out all six faces at random with a fitting one under the chosen card. Refilling with 0 to 5
// and then only swapping keeps each face there exactly once, so the find can't miss. If card 2 was
// picked, the wanted face is 4 and it lies at 5, places 2 and 5 change contents.
void UIMiniGuess::shuffle_faces(bool win) {
    std::iota(m_faces.begin(), m_faces.end(), 0);
    const int wanted = random_below(winning_faces) + (win ? 0 : winning_faces);
    for (int& face : m_faces) std::swap(face, m_faces[random_below(card_count)]);
    std::swap(*std::ranges::find(m_faces, wanted), m_faces[m_chosen]);
}

void UIMiniGuess::show_result() {
    const auto [win, round, rounds, amount] = m_result;
    for (int i = 0; i < card_count; ++i) {
        // The chosen card was already turned when the answer came, so just the other five are
        // turned now.
        if (i != m_chosen) turn_over(m_cards[i], face_picture(m_faces[i]), 0.2f);
    }
    class_tools::play_effect(file(win ? "music_win.mp3" : "music_loss.mp3"));
    // A lost pick that still leaves an amount above zero is shown as a win.
    show_verdict(win || amount > 0);
    fly_amount(win || amount > 0);
    m_tip->setText(tip_after(win, amount, m_result.used_up()));
    // By 0.8 seconds the flying amount has grown for 0.3 and rested for 0.5; the label changes as
    // it starts to rise and fade.
    scheduleOnce("amount", 0.8f, {this, [this] { show_amount(m_result.amount, m_result.amount >= 0); }});

    // The round in the answer is the one to come: of 3 rounds, a 3 leads on to the third, while a
    // 4 means used up. A win at zero is a loss let off and has nothing left to double, so it ends
    // the game too.
    if (win && amount != 0 && !m_result.used_up()) {
        scheduleOnce("next round", 2.8f, {this, &UIMiniGuess::start_next_round});
    } else {
        start_countdown();
    }
}

void UIMiniGuess::show_verdict(bool as_win) {
    m_verdict->loadTexture(file(as_win ? "win.png" : "lose.png"));
    m_verdict->setVisible(true);
    m_verdict->setOpacity(0);
    std::vector steps{act::fade_in(0.2f), act::delay(2)};
    // With rounds left after a win, the verdict is gone at 2.4 seconds, ahead of a next deal at
    // 2.8. Otherwise it stays up.
    if (m_result.win && !m_result.used_up()) steps.push_back(act::fade_out(0.2f));
    m_verdict->runAction(act::sequence(steps));
}

void UIMiniGuess::fly_amount(bool as_win) {
    // The sign follows the verdict and not the number, so a minus is cut off first: -500 becomes
    // "500" and is then shown as "-500".
    const auto digits = std::to_string(m_result.amount).substr(m_result.amount < 0 ? 1 : 0);
    m_flying_amount->setFntFile(amount_font(as_win));
    m_flying_amount->setText((as_win ? "+" : "-") + digits);
    m_flying_amount->setPosition({0, -240});
    m_flying_amount->setScale(0);
    m_flying_amount->setOpacity(255);
    m_flying_amount->setVisible(true);
    m_flying_amount->runAction(act::sequence({act::scale_to(0.3f, 0.8f), act::delay(0.5f),
                                              act::spawn({act::move_to(0.8f, {0, -200}), act::fade_out(0.8f)})}));
}

void UIMiniGuess::start_next_round() {
    m_verdict->setVisible(false);
    const auto show_round = [this] { m_round->setText(format("第%d轮", m_result.round)); };
    // The number changes at 1.2 seconds, when the label is at its largest, while the cards are
    // being dealt again.
    m_round->runAction(act::sequence(
        {act::delay(1), act::scale_to(0.2f, 1.5f), act::call({this, show_round}), act::scale_to(0.2f, 1)}));
    deal();
}

}  // namespace hall
