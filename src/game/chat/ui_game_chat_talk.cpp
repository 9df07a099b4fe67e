/*
 * Shows a voice message as a bubble and plays it, downloading the sound first if the cache lacks
 * it. play_talk goes to play_file or to download, and a finished download calls play_talk again.
 * stop_talk is the common way back to rest, for a second tap, a failure, the end timer, a new
 * message or leaving the stage. m_playing is true during the download too, while m_effect_id and
 * m_download_id tell stop_talk what there is to undo.
 */
#include "game/chat/ui_game_chat_talk.h"

#include <filesystem>
#include <fstream>

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "core/update/game_download.h"
#include "engine/audio/audio.h"
#include "game/chat/chat_bar.h"
#include "ui/panel.h"
#include "ui/widgets/ui_tips.h"

namespace hall {

namespace {

constexpr Size bubble_size{120, 50};
constexpr int spare_seconds = 2;

const char* bubble_name(int type) {
    switch (type) {
        case UITips::left_top: return "btn_speak_left_top";
        case UITips::left_bottom: return "btn_speak_left_buttom";
        case UITips::right_top: return "btn_speak_right_top";
        case UIGameChatTalk::in_history: return "btn_speak_common";
        default: return "btn_speak_right_buttom";
    }
}

std::uintmax_t size_of(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// Another player made the file, and an effect is decoded whole, in whatever format it has: hours of sound would take
// all the memory. Twenty seconds of MP3 stay below a megabyte at any rate.
bool could_be_a_recording(const std::string& path) {
    constexpr std::uintmax_t largest_recording = 1 << 20;
    // Filled with zeros, so a missing or very short file does not match. An MP3 starts with an ID3
    // tag or with eleven set bits, as in the bytes ff fb.
    std::string start(3, '\0');
    std::ifstream(path, std::ios::binary).read(start.data(), std::ssize(start));
    const bool mp3 = start == "ID3" || (start[0] == '\xff' && (start[1] & 0xe0) == 0xe0);
    return mp3 && size_of(path) <= largest_recording;
}

void count_in_cache_size(const std::string& path) {
    // Rounded down: 1500 bytes count as 1, and a file below 1024 bytes leaves the total unchanged.
    const auto kilobytes = static_cast<std::int64_t>(size_of(path) / 1024);
    if (kilobytes == 0) return;
    auto* store = get_share_global_data();
    // Any number can be stored there, by the entry server's statements too.
    store->set_config_value("cache_size", std::to_string(store->get_config_int("cache_size") + kilobytes));
}

}  // namespace

bool UIGameChatTalk::init() {
    if (!Button::init()) return false;
    loadTextures(chat_picture(bubble_name(in_history)));
    ui::stretch(this, bubble_size);
    m_signal = ui::add(this, Sprite::create(chat_picture("signal_0")));
    m_length = ui::add_label(this, "", 20, {36, 101, 1});
    ui::on_tap(this, this, &UIGameChatTalk::on_btn_play, ui::Sound::none);
    setVisible(false);
    return true;
}

void UIGameChatTalk::onExit() {
    if (m_playing) stop_talk();
    Button::onExit();
}

void UIGameChatTalk::show_talk(const voice_message& voice, int type) {
    // Has to come before m_voice changes, because stop_talk unloads the old sound by its path.
    stop_talk();
    m_voice = voice;
    const bool from_left = type == UITips::left_top || type == UITips::left_bottom || type == in_history;
    // A bubble on the left spans 0 to 120 and one on the right -120 to 0, so the signal sits at 28
    // or at -92.
    const float left_edge = from_left ? 0 : -bubble_size.width;
    loadTextures(chat_picture(bubble_name(type)));
    setAnchorPoint(from_left ? anchor::left : anchor::right);
    m_signal->setPosition({left_edge + 28, 0});
    m_length->setPosition({left_edge + 80, 0});
    m_length->setText(format("%d''", voice.seconds));
    setVisible(true);
}

void UIGameChatTalk::hide_talk() {
    stop_talk();
    setVisible(false);
}

void UIGameChatTalk::on_btn_play() { m_playing ? stop_talk() : play_talk(); }

void UIGameChatTalk::play_talk() {
    // After a download this ends the spinning picture. It also clears m_playing, which is why the
    // flag is set afterwards.
    stop_talk();
    m_playing = true;
    class_tools::file_exist(m_voice.cache_path()) ? play_file() : download();
}

void UIGameChatTalk::play_file() {
    if (!could_be_a_recording(m_voice.cache_path())) return stop_talk();
    Audio::instance().setMusicVolume(0);
    m_effect_id = class_tools::play_effect(m_voice.cache_path());
    m_signal->runAction(loop_chat_frames("signal", 4, 0.25f));
    // The frame loop has no end of its own, so this second action stops the voice: one of 4
    // seconds is stopped after 6. It runs on m_signal so that rest_signal cancels it, or an early
    // stop would leave a timer to cut the next playing short.
    m_signal->runAction(act::sequence({act::delay(static_cast<float>(m_voice.seconds + spare_seconds)),
                                       act::call({this, &UIGameChatTalk::stop_talk})}));
}

void UIGameChatTalk::download() {
    m_signal->loadTexture("common_new/loading2.png");
    m_signal->runAction(act::forever(act::rotate_by(1, 360)));
    m_download_id = get_share_game_download()->download_to_file(
        {.name = "sound", .url = m_voice.address(url_id::voice_download), .local_path = m_voice.cache_path()},
        {this, [this](int code, const struct_download_unit&) { on_download_return(code); }});
}

void UIGameChatTalk::on_download_return(int code) {
    // The download is over, so its number is cleared before stop_talk could try to stop it.
    m_download_id = 0;
    if (code != download_code::ok) return stop_talk();
    count_in_cache_size(m_voice.cache_path());
    play_talk();
}

void UIGameChatTalk::stop_talk() {
    // The music volume is put back just when an effect was started, so stopping an idle bubble, as
    // show_talk does, leaves the music alone. Emptying the number keeps a second stop from doing
    // it again.
    if (const auto effect = std::exchange(m_effect_id, std::nullopt)) {
        class_tools::stop_effect(*effect);
        Audio::instance().unloadEffect(m_voice.cache_path());
        Audio::instance().setMusicVolume(get_share_global_data()->get_music_volume());
    }
    if (m_download_id != 0) get_share_game_download()->stop_download(std::exchange(m_download_id, 0));
    rest_signal();
    m_playing = false;
}

void UIGameChatTalk::rest_signal() {
    m_signal->stopAllActions();
    // Undoes the turning of the loading picture, which may have been stopped at any angle.
    m_signal->setRotation(0);
    m_signal->loadTexture(chat_picture("signal_0"));
}

}  // namespace hall
