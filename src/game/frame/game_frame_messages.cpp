// The game frame: sorting the relay's messages, and the notices that it shows itself.
#include "core/net/packet_writer.h"
#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "engine/base/clock.h"
#include "game/frame/game_frame.h"
#include "game/mini_guess/ui_mini_guess.h"
#include "game/player_card/ui_game_user_info.h"
#include "game/red_packet/ui_game_red_packet.h"
#include "game/room/game_room.h"
#include "shop/offers/ui_simple_shop.h"
#include "shop/vip/ui_vip_shop.h"
#include "shop/window/ui_shop.h"
#include "ui/effects/ui_barrage.h"
#include "ui/panel.h"

namespace hall {
namespace {

// The bytes of the frame's messages that the client does not read.
namespace unread {
constexpr std::size_t first_guess_word = 4;    // mini guess: the first of its four words
constexpr std::size_t before_chat_sender = 6;  // chat: zeros after the length
constexpr std::size_t before_chat_text = 4;    // chat: zeros after the sender
constexpr std::size_t praise_target = 4;       // praise result: whom the praise was for
constexpr std::size_t before_hint_text = 4;    // hint: before the text
}  // namespace unread

namespace kick_result {
// These values come from the server, so they must not be renumbered.
constexpr int done = 0, target_playing = 1, target_outranks = 2, no_kick_card = 3, target_gone = 4;
}

// The text must contain {NICKNAME}. Nicknames are held in GBK and have to be converted before they
// join the UTF-8 text.
std::string naming(const tagUserData& user, const char* text) {
    return class_tools::string_replace_key(text, "{NICKNAME}", class_tools::gbk2utf(user.nickname));
}

// Declining closes the matter: only the purchase button has an action.
void offer_purchase(const char* text, Callback<> open_shop) {
    UIMessageBoxEx::ShowMessageBox(
        {.text = text, .ok_text = "立即购买", .cancel_text = "稍后再说", .on_ok = std::move(open_shop)});
}

// The fields are read into variables in the order in which they lie in the message. Reading them
// inside the call's argument list would break this, as C++ does not fix the order in which
// arguments are evaluated. ok() is asked once, after the last read, and covers them all.
void on_mini_guess(packet_reader message) {
    message.skip(unread::first_guess_word);
    const int gold = message.i32(), rounds = message.i32(), seconds = message.i32();
    const auto amount = message.i64();
    if (message.ok()) UIMiniGuess::ShowMiniGuess(gold, rounds, seconds, amount);
}

// The order here differs from that of GetGuessResult(): the message has the win flag last, the
// call takes it first.
void on_mini_guess_result(packet_reader message) {
    const int round = message.i32(), rounds = message.i32();
    const auto amount = message.i64();
    const bool win = message.u8() != 0;
    if (message.ok()) UIMiniGuess::GetGuessResult(win, round, rounds, amount);
}

}  // namespace

// Sorts by channel. Messages of the game server come wrapped in server_message and are sorted
// again by their main and sub numbers; the other channels speak of users, the red packet or the
// room itself. An id that is not listed is ignored.
void class_game_frame::on_channel_message(CMD_Command id, packet_reader payload) {
    if (id == channel::server_message) return on_server_message(payload);
    if (id == channel::game_info) return on_game_info(payload);
    if (id == channel::user_enter) return on_user_enter(payload);
    if (id == channel::user_status) return on_user_status(payload);
    if (id == channel::user_score) return on_user_score(payload);
    if (id == channel::user_member) return on_user_member(payload);
    if (id == channel::game_started) return on_game_started();
    // The end of a round puts everyone at the table back to seated, and the scripts hear of each
    // user separately.
    if (id == channel::game_ended) return set_every_status(user_status::seated);
    if (id == channel::red_packet) return on_red_packet_state(payload);
    if (id == channel::closed) return on_room_closed(payload.rest_text());
    if (id == channel::system_message) return on_room_notice(payload);
    // The game waits for its state: a server that does not send it is taken for lost, and the game starts afresh.
    if (id == channel::send_options) {
        // The byte sent is the last permission that on_game_status() stored, or 0 if none has come
        // yet.
        get_share_game_room()->send_data_to_server(room_main::frame, room_frame::options,
                                                   packet_writer().u8(m_allow_look),
                                                   {.main = room_main::frame, .subs = {room_frame::game_scene}});
    }
}

void class_game_frame::on_server_message(packet_reader message) {
    const int main = message.u16(), sub = message.u16();
    // The scripts get the rest of the message unread; its layout is the game's own affair.
    if (main == room_main::game) m_scripts.call("on_game_message", {sub, message.rest()});
    if (main == room_main::frame) on_frame_message(sub, message);
}

void class_game_frame::on_frame_message(int sub, packet_reader message) {
    switch (sub) {
        case room_frame::game_status: return on_game_status(message);
        case room_frame::game_scene:
            // Status and look mode are not part of this message. They come from what
            // on_game_status() and the user handlers stored earlier, so those messages have to be
            // handled before the scene for the scripts to build the right state.
            return m_scripts.call("on_game_scene_message", {m_game_status, m_look_mode, message.rest()});
        case room_frame::chat: return on_game_user_chat(message);
        case room_frame::system_message: return on_system_message(message);
        case room_frame::kick_result: return on_game_resp_kickedout(message);
        case room_frame::kick_notice: return on_game_notice_kickout(message);
        case room_frame::praise_result: return on_game_resp_praise(message);
        case room_frame::ready_error: return on_game_ready_error(message);
        case room_frame::red_packet_progress: return on_red_packet_progress(message);
        case room_frame::mini_guess: return on_mini_guess(message);
        case room_frame::mini_guess_result: return on_mini_guess_result(message);
        case room_frame::hint: return on_game_hint(message);
        default: return;
    }
}

void class_game_frame::on_game_status(packet_reader message) {
    const auto status = message.u8(), allow_look = message.u8();
    // Both bytes are read before either is stored, so a short message leaves the old pair intact.
    if (!message.ok()) return;
    m_game_status = status;
    m_allow_look = allow_look;
}

void class_game_frame::on_game_user_chat(packet_reader message) {
    const std::size_t length = message.u16();
    message.skip(unread::before_chat_sender);
    // The sender is looked up at once, but the result counts only after ok() below has confirmed
    // that the id was really read.
    const auto* sender = m_seats.find(message.i32());
    message.skip(unread::before_chat_text);
    // The length must match exactly what is left after the 16 bytes of header. A message with
    // length 6 and 5 remaining bytes is dropped, and so is one whose sender is not at the table.
    if (!message.ok() || length != message.remaining() || !sender) return;
    m_scripts.call("on_game_user_chat", {sender->user_id, sender->chair_id, message.rest_text()});
}

void class_game_frame::on_system_message(packet_reader message) {
    const int type = message.u16();
    const std::size_t length = message.u16();
    // An empty text is dropped as well as one whose stated length differs from the bytes that
    // follow.
    if (length > 0 && length == message.remaining()) m_scripts.call("on_system_message", {type, message.rest_text()});
}

void class_game_frame::on_game_resp_kickedout(packet_reader message) {
    const int result = message.i32(), actor = message.i32();
    // May be null, as the target can be gone from the table by the time the answer comes. The
    // other results do not need the record.
    const auto* target = m_seats.find(message.i32());
    // Answers to other players' kicks end here, before they can touch the own card's pending kick.
    if (!message.ok() || actor != m_user_id) return;
    // Comes before the switch so that the card is released whatever the result, including codes
    // that the switch does not know.
    if (auto* card = ui::find_instance<UIGameUserInfo>()) card->clear_pending_kick();

    switch (result) {
        case kick_result::done:
            if (target) UIHinting::ShowHinting(naming(*target, "玩家【{NICKNAME}】已被踢离房间。"));
            return;
        case kick_result::target_playing: return UIHinting::ShowHinting("正在游戏中，无法踢TA离开。");
        case kick_result::target_outranks:
            return offer_purchase("无法踢出VIP等级比自己高的玩家，是否提升等级VIP？",
                                  [] { UIVipShop::ShowVipShop(true); });
        case kick_result::no_kick_card:
            return offer_purchase("您当前没有踢人卡，是否立即购买？", [] { UIShop::ShowTab(shop_tab::prop); });
        case kick_result::target_gone: return UIHinting::ShowHinting("对方已经离开，无需踢TA离开。");
        default: return;
    }
}

// Concerns the player only as the target, and not when the kicker has the same id.
void class_game_frame::on_game_notice_kickout(packet_reader message) {
    const int actor_id = message.i32(), target_id = message.i32();
    if (!message.ok() || target_id != m_user_id || actor_id == m_user_id) return;
    // The seat is given up at once, before the player has answered any box.
    stand_up(false);

    const auto* actor = m_seats.find(actor_id);
    if (!actor) return;
    // A private room has no other table to offer, so its box ends the game; elsewhere it leads to
    // a new seat.
    if (get_room_data().room_mode == room_modes::private_room) {
        UIMessageBoxEx::ShowMessageBox({.text = naming(*actor, "您被【{NICKNAME}】请出了该游戏桌。"),
                                        .on_ok = {this, &class_game_frame::close_game}});
    } else {
        UIMessageBoxEx::ShowMessageBox(
            {.text = naming(*actor, "您被【{NICKNAME}】请出游戏桌，系统为您安排了新的座位。"),
             .on_ok = {this, [this] { re_sit_down(false); }}});
    }
}

void class_game_frame::on_game_resp_praise(packet_reader message) {
    const int result = message.i32(), actor = message.i32();
    message.skip(unread::praise_target);
    // A praise that was refused passes without a word.
    if (message.ok() && actor == m_user_id && result == 0) {
        UIHinting::ShowHinting("点赞成功，每局游戏限对同个玩家点赞一次");
    }
}

void class_game_frame::on_game_ready_error(packet_reader message) {
    constexpr int too_little_gold = 1;
    // Other codes are ignored, and the text behind the code is read only when the shop opens.
    if (message.i32() != too_little_gold) return;
    if (!get_share_global_data()->have_module_shop()) return UIHinting::ShowHinting("金币不足，无法继续游戏");
    UISimpleShop::ShowSimpleShop(product_kind::gold, 0);
    UIHinting::ShowHinting(class_tools::gbk2utf(message.rest_text()));
}

// The counter exists only in some games, so a missing instance is normal and ends the handling
// quietly.
void class_game_frame::on_red_packet_state(packet_reader message) {
    const int user_id = message.i32(), played = message.i32(), needed = message.i32();
    const auto passed = message.u32(), allowed = message.u32(), arrival = message.u32();
    auto* counter = UIGameRedPacket::Instance();
    if (!message.ok() || user_id != m_user_id || !counter) return;

    if (passed == 0) counter->show_money();
    // The message may have waited before being handled, for instance while messages were paused,
    // and the countdown ran on meanwhile. With 300 seconds allowed, 100 passed and 5 spent
    // waiting, 195 remain.
    const auto queued = static_cast<std::uint32_t>(epoch_seconds()) - arrival;
    counter->update_redpacket_count(played, needed);
    // The subtraction is unsigned and wraps, and the cast turns it back into a signed number: 300
    // - 290 - 15 arrives as -5, not as a huge time.
    counter->set_redpacket_time(static_cast<int>(allowed - passed - queued));
}

// Unlike the state message this one has no arrival time, so the waiting is not deducted: 300
// allowed and 100 passed give 200.
void class_game_frame::on_red_packet_progress(packet_reader message) {
    const int user_id = message.i32(), played = message.i32(), needed = message.i32();
    const auto passed = message.u32(), allowed = message.u32();
    auto* counter = UIGameRedPacket::Instance();
    if (!message.ok() || user_id != m_user_id || !counter) return;

    counter->update_redpacket_count(played, needed);
    counter->update_redpacket_time(static_cast<int>(allowed - passed));
}

void class_game_frame::on_game_hint(packet_reader message) {
    message.skip(unread::before_hint_text);
    UIHinting::ShowHinting(class_tools::gbk2utf(message.rest_text()));
}

// Without a reason it was the connection that broke, and the seat is still there to return to.
void class_game_frame::on_room_closed(const std::string& reason) {
    if (reason.empty()) {
        // The old seats go first, since the users are announced anew after the return. Until the
        // next game info the own id is 0 and there is no own record.
        close_frame();
        re_enter_game();
    } else {
        // With a reason there is no seat to come back to, so the way leads to the lobby even where
        // the room has a playground.
        close_to_room();
        class_tools::show_messagebox(reason, "提示");
    }
}

void class_game_frame::on_room_notice(packet_reader message) {
    const int flags = message.u16();
    const std::size_t length = message.u16();
    // The length includes a closing zero that is not part of the text: a length of 6 means 5 bytes
    // to read.
    const auto text = class_tools::gbk2utf(message.text(length - 1));
    if (!message.ok()) return;

    // The first matching flag wins. A notice marked both as hint and as dialog appears as a hint
    // only, and one with none of the three flags is not shown.
    if (flags & room_system::as_hint) return UIHinting::ShowHinting(text);
    if (flags & room_system::as_dialog) return UIMessageBoxEx::ShowMessageBox({.text = text});
    if (flags & room_system::as_barrage) UIBarrage::ShowUIBarrage(text);
}

}  // namespace hall
