// The static helpers that the whole client shares.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/hall.h"
#include "engine/base/callback.h"

namespace engine {
class Node;
}

namespace hall {

// The types of convert_gold_tostring.
namespace gold_format {
inline constexpr int short_latin = 0;    // 12.3W
inline constexpr int short_chinese = 1;  // 12.3万
inline constexpr int whole_chinese = 2;  // 12万
inline constexpr int grouped = 3;        // 12,3456; so is any other type
}  // namespace gold_format

class class_tools {
public:
    class_tools() = delete;

    // Encodings and digests; any thread. A conversion ends at a NUL; a character that it cannot convert becomes "?".
    static std::string gbk2utf(std::string_view text, bool convert = true);
    static std::string utf2gbk(std::string_view text);
    // The longest start of a GBK text that fits, cut between characters.
    static std::string gbk_prefix(std::string_view gbk, std::size_t most_bytes);
    static std::string md5(std::string_view text);         // up to the first NUL
    static std::string file_md5(const std::string& path);  // "null" when the file cannot be read
    static std::string base64_encode(std::string_view bytes);
    static std::string base64_encode(const char* bytes, std::size_t length) { return base64_encode({bytes, length}); }
    static std::string base64_decode(std::string_view text);
    static std::string url_encode(std::string_view text);
    static std::string url_decode(std::string_view text);
    static std::string hex_encode(std::string_view bytes);  // lower case
    static std::string hex_decode(std::string_view text);   // empty when the text is not pairs of hex digits

    // Texts; any thread.
    static std::string string_replace_key(std::string text, std::string_view key, std::string_view value);
    static std::string string_replace_key_with_integer(std::string text, std::string_view key, std::int64_t value);
    static std::string string_get_behind_str(std::string_view text, std::string_view key);
    static bool have_special_characters(std::string_view text);
    static bool is_simple_characters(std::string_view text);
    static bool is_number_characters(std::string_view text);
    static bool is_phone_characters(std::string_view text);
    static int get_string_count(std::string_view text);
    // The number that the text starts with, or 0: atoi without its undefined overflow, held to the range of int.
    static int to_int(const std::string& text);

    // Money.
    static std::string get_stringNum(std::int64_t amount);
    static std::string convert_gold_tostring(std::int64_t amount, int type);

    // Folders; they end in "/". The resources path is empty, since packaged files are found by relative names.
    static std::string get_document_path();
    static std::string get_cache_path();
    static std::string get_resources_path() { return {}; }

    // Files. A copy or a move that fails leaves the old target as it was.
    static bool file_exist(const std::string& path);
    static bool create_directory(const std::string& path);                  // any thread
    static bool move_file(const std::string& from, const std::string& to);  // any thread
    static bool copy_file(const std::string& from, const std::string& to);
    // Copies what the manifest in `from` lists, and the manifest last.
    static bool copy_directory(const std::string& from, const std::string& to);

    // Paths; any thread.
    static std::string with_forward_slashes(std::string path);
    // Forward slashes, less one at the end.
    static std::string without_trailing_slash(std::string path);
    static std::string get_file_name(const std::string& path);
    static std::string get_file_directory(const std::string& path);
    static std::string get_file_extension(const std::string& path);
    static std::string get_random_zipname(int kind);

    // Draws a node that is anchored at its centre into a picture file. Answers the path, or an empty text.
    static std::string save_screen_shot(Node* node, int width, int height);

    static unsigned play_effect(const std::string& path);
    static void stop_effect(unsigned id);

    // Milliseconds since 1970.
    static std::int64_t get_current_time();
    // Local time; month 1 to 12, weekday 1 to 7 with Sunday last.
    static bool get_current_time(int& year, int& month, int& day, int& weekday, int& hour, int& minute, int& second);

    // A room's rule script. One that fails or runs away gives the defaults.
    static std::string get_rule_value(const std::string& rule, const std::string& name, const std::string& fallback);
    static int get_rule_value(const std::string& rule, const std::string& name, int fallback);
    static bool GetRuleInfo(const std::string& rule, int index, int& first, int& second, std::string& text);

    // A fresh script state with the hall's widgets and functions. Those belong to the layer that defines them, which
    // registers what fills a fresh state here; without it the state holds the engine's own bindings alone.
    static void reset_script_engine();
    using script_filler = void (*)();
    static inline script_filler fill_script_engine = nullptr;

    // Tells the operator's statistics service, when the setting "openlog" is on.
    static void write_online_logs(int id, const std::string& message);

    // The host (core/host/host.h), on the main thread. A bool tells whether the host took the request; an answer comes
    // later, from on_update, to the callback given last for its kind. Code 0 is success.
    using host_callback = Callback<int, const std::string&>;
    // Type 0 has one OK button, type 1 OK and cancel.
    static void show_messagebox(const std::string& text, const std::string& title, int type = 0, Callback<> on_ok = {},
                                Callback<> on_cancel = {});
    static std::string get_package_name();
    static std::string get_udid();
    static std::string get_device_name();
    static std::string get_phone_number();
    static bool get_wifi_status();
    static int get_curr_battery();
    static bool get_install_status(const std::string& package);
    static bool bool_install_plugin();
    static int get_plugin_version();
    static bool send_sms(const std::string& recipient, const std::string& text);
    static bool open_url(const std::string& url);
    static bool show_url(const std::string& url);
    static bool run_url(const std::string& url, host_callback on_answer);
    static bool copy_to_pasteboard(const std::string& text);
    static std::string read_from_pasteboard();
    static void delete_file(const std::string& path);  // or a folder with its content
    static void delete_files_from_directory(const std::string& directory, const std::string& name);
    static bool channel_init(host_callback on_answer);
    static bool channel_login(host_callback on_token);
    static bool channel_logout(host_callback on_answer);
    static bool channel_change_login();  // the answer returns to the logon scene
    static bool channel_wechat_login(host_callback on_code);
    static bool umeng_init(int user_id, std::uint32_t mask);
    static bool create_custom_image(int width, int height, host_callback on_path);
    static int start_audio_record();
    static std::string finish_audio_record(int flag = 0);  // the MP3 file; empty on failure
    // Scene 0 is a chat, 1 the timeline. Without the share module they only open WeChat, and nothing answers.
    // The tag stays with the caller: no host and no answer carries it.
    static bool share_wechat(const std::string& title, const std::string& description, const std::string& icon,
                             const std::string& link, int scene, host_callback on_answer = {}, int tag = 0);
    static bool share_wechat_image(const std::string& path, int scene, host_callback on_answer = {}, int tag = 0);
    static bool share_wechat_private(const std::string& text, const std::string& code, host_callback on_answer = {});
    static bool get_persistence_account(std::string& account, std::string& password);
    static bool set_persistence_account(const std::string& account, const std::string& password);
    static void on_update();
};

}  // namespace hall
