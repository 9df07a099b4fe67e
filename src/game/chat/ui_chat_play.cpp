/*
 * Shows a chat line at its seat and hands it on to the chat page's history. PlayUserChat finds the
 * layer, and play_user_chat sorts the text into an emotion, a voice message or plain text.
 * InitChatPlay has to come first, because without a layer or a known seat the line is dropped,
 * from the history too. Each seat keeps one set of widgets that later lines use again, so starting
 * a new line has to cancel what the last one left running.
 */
#include "game/chat/ui_chat_play.h"

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "engine/io/file_utils.h"
#include "game/chat/chat_bar.h"
#include "game/chat/ui_game_chat.h"
#include "game/chat/ui_game_chat_talk.h"
#include "game/frame/game_frame.h"
#include "social/bugle/ui_bugle_send_ex.h"
#include "ui/panel.h"
#include "ui/widgets/emotions.h"
#include "ui/widgets/ui_tips.h"

namespace hall {

namespace {

constexpr float bubble_seconds = 5, bubble_width = 350;

// The sheet's frames lie side by side, and are shown "turn" times over.
Action* run_through_sheet(Sprite* sprite, const json_value& sheet) {
    const int width = sheet["width"].i32(), height = sheet["height"].i32();
    // With 4 frames and 2 turns there are 8 steps: progress 0.6 gives 4.8, cut to 4, which is
    // frame 0 of the second turn. Progress 1 gives 8, again frame 0, so the end stays inside the
    // sheet.
    const int count = sheet["count"].i32(), steps = count * sheet["turn"].i32();
    const auto show_frame = [=](float progress) {
        const int frame = static_cast<int>(progress * static_cast<float>(steps)) % count;
        sprite->setTextureRect(
            {static_cast<float>(frame * width), 0, static_cast<float>(width), static_cast<float>(height)});
    };
    // Runs while the caller is still building its sequence, so the first frame is already cut out
    // when the sprite is shown.
    show_frame(0);
    return act::tween(static_cast<float>(sheet["time"].real()), [show_frame](Node&) { return show_frame; });
}

// A bubble that is being listened to stays.
void hide_when_silent(UIGameChatTalk* bubble, float delay) {
    // After the first delay it asks again every second. The timer runs on the bubble, whereas
    // stopping a voice clears the actions of the signal picture, so tapping the bubble does not
    // cancel the hiding.
    const auto on_talk_finish = [bubble] { bubble->is_playing() ? hide_when_silent(bubble, 1) : bubble->hide_talk(); };
    bubble->runAction(act::sequence({act::delay(delay), act::call({bubble, on_talk_finish})}));
}

bool plays_by_itself(const std::string& sender) {
    // A voice starts unasked if someone else sent it, the Wi-Fi check passes and the stored
    // setting is not 0. The nickname is stored in GBK and has to be converted before it is
    // compared.
    const auto* store = get_share_global_data();
    return sender != class_tools::gbk2utf(store->user_data.nickname) && class_tools::get_wifi_status() &&
           store->get_bool_hide_talk() != 0;
}

}  // namespace

UIChatPlay* UIChatPlay::Instance() {
    auto* frame = get_share_global_data()->get_game_frame();
    if (!frame || get_share_global_data()->get_curr_scene() != scene_id::game) return nullptr;
    // An existing layer is used again. A new one registers itself in init(), which is how
    // PlayUserChat finds it later.
    auto* layer = ui::find_instance<UIChatPlay>();
    return layer ? layer : ui::add(frame, make<UIChatPlay>());
}

void UIChatPlay::InitChatPlay(const std::vector<struct_user_chat_unit>& units) {
    if (auto* layer = Instance()) layer->place_seats(units);
}

void UIChatPlay::PlayUserChat(int seat, const std::string& text, const std::string& name) {
    if (auto* layer = ui::find_instance<UIChatPlay>()) layer->play_user_chat(seat, text, name);
}

bool UIChatPlay::init() {
    if (!Layout::init()) return false;
    setSize(visible_size());
    ui::adopt_instance(this);
    return true;
}

void UIChatPlay::add_seat() {
    const Seat seat{ui::add(this, UITips::create()), ui::add(this, Sprite::create()),
                    ui::add(this, UIGameChatTalk::create())};
    seat.text->setFontSize(32);
    seat.text->setPath("common/game_tips/");
    seat.emotion->setVisible(false);
    m_seats.push_back(seat);
}

// Seats are added but not removed: with 4 seats made and 2 units given, seats 2 and 3 keep their
// old places.
void UIChatPlay::place_seats(const std::vector<struct_user_chat_unit>& units) {
    while (m_seats.size() < units.size()) add_seat();
    for (std::size_t index = 0; index < units.size(); ++index) {
        auto& seat = m_seats[index];
        seat.text->setPosition(units[index].text_position);
        seat.voice->setPosition(units[index].text_position);
        seat.emotion->setPosition(units[index].emotion_position);
        seat.direction = units[index].direction;
    }
}

void UIChatPlay::play_user_chat(int seat, const std::string& text, const std::string& name) {
    if (seat < 0 || seat >= std::ssize(m_seats)) return;
    struct_record_chat record{name, text};
    if (const auto number = emotion::from_text(text, chat_emotion_count)) {
        play_emotion(m_seats[seat], *number);
        record = {name, text, chat_type::emotion, *number};
    } else if (const auto voice = voice_message::from_text(text)) {
        play_talk(m_seats[seat], name, *voice);
        record = {name, voice->file, chat_type::voice, voice->seconds};
    } else {
        play_chat(m_seats[seat], text);
    }
    if (auto* page = UIBugleSendEx::Instance()) page->record_chat(record);
}

void UIChatPlay::play_chat(const Seat& seat, const std::string& text) {
    // Text and voice bubbles share one position, so each hides the other. An emotion has its own
    // place and leaves both alone.
    seat.voice->hide_talk();
    seat.text->showTips(true, text, seat.direction, bubble_seconds, bubble_width);
}

void UIChatPlay::play_emotion(const Seat& seat, int number) {
    const auto sheet = json_value::parse(FileUtils::instance().read(format("emotion/%d.json", number)).value_or(""));
    // Also guards run_through_sheet, which divides by the count.
    if (sheet["count"].i32() <= 0) return;
    seat.emotion->stopAllActions();
    seat.emotion->loadTexture(format("emotion/%d.png", number));
    seat.emotion->runAction(act::sequence({act::show(), run_through_sheet(seat.emotion, sheet), act::hide()}));
}

void UIChatPlay::play_talk(const Seat& seat, const std::string& name, const voice_message& voice) {
    seat.text->showTips(false);
    // Drops the hide timer of the previous voice. Without this, a message arriving 4 seconds after
    // another could vanish after 1 second.
    seat.voice->stopAllActions();
    hide_when_silent(seat.voice, bubble_seconds);
    seat.voice->show_talk(voice, seat.direction);
    if (plays_by_itself(name)) seat.voice->play_talk();
}

}  // namespace hall
