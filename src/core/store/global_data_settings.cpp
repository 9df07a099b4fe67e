// class_global_data: the player's settings.
#include <cstdlib>

#include "core/store/global_data.h"
#include "core/tools/tools.h"
#include "engine/audio/audio.h"
#include "engine/base/text.h"

namespace hall {

namespace {

// The settings screen knows only on and off.
float switched_volume(const std::string& stored) { return std::strtof(stored.c_str(), nullptr) != 0 ? 1 : 0; }

std::string today() {
    int year, month, day, weekday, hour, minute, second;
    class_tools::get_current_time(year, month, day, weekday, hour, minute, second);
    return format("%d-%d-%d", year, month, day);
}

std::string last_logon_key(int user_id) { return format("last_logon_time_%d", user_id); }

}  // namespace

void class_global_data::load_settings() {
    set_music_volume(switched_volume(get_config_value("music_volume", "1")));
    set_effects_volume(switched_volume(get_config_value("effects_volume", "1")));
    m_bool_shake = get_config_int("bool_shake");
    m_bool_hide_talk = get_config_int("bool_hide_talk");
}

void class_global_data::set_music_volume(float volume) {
    m_music_volume = volume;
    Audio::instance().setMusicVolume(volume);
}

void class_global_data::set_effects_volume(float volume) {
    m_effects_volume = volume;
    Audio::instance().setEffectsVolume(volume);
}

void class_global_data::save() {
    set_config_value("music_volume", format("%f", m_music_volume));
    set_config_value("effects_volume", format("%f", m_effects_volume));
}

void class_global_data::set_bool_shake(int value) {
    m_bool_shake = value;
    set_config_int("bool_shake", value);
}

void class_global_data::set_bool_hide_talk(int value) {
    m_bool_hide_talk = value;
    set_config_int("bool_hide_talk", value);
}

int class_global_data::get_bool_down_head() { return get_config_int("bool_down_head"); }

void class_global_data::set_bool_down_head(int value) { set_config_int("bool_down_head", value); }

int class_global_data::get_auth_kind() { return get_config_int("bool_channel_login"); }

void class_global_data::set_auth_kind(int kind) { set_config_int("bool_channel_login", kind); }

void class_global_data::mask_first_logon_today() { set_config_value(last_logon_key(user_data.user_id), today()); }

bool class_global_data::is_first_logon_today() {
    return get_config_value(last_logon_key(user_data.user_id)) != today();
}

}  // namespace hall
