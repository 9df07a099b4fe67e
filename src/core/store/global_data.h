// The one store of the session. Its bases hold the packaged configuration, the servers' tables, the player's record and
// the database; it adds the masks, the settings, the addresses and the registry of the user interface. Main thread.
#pragma once

#include "core/store/config_tables.h"
#include "core/store/friend_tables.h"
#include "core/store/ids.h"
#include "core/store/local_database.h"
#include "core/store/notifications.h"
#include "core/store/packaged_config.h"
#include "core/store/player_data.h"
#include "core/tools/request_purpose.h"
#include "engine/base/callback.h"
#include "engine/base/geometry.h"

namespace engine {
class Layout;
class TouchGroup;
struct HttpResponse;
}  // namespace engine

namespace hall {

class class_game_frame;
class UIMiniGuess;

class class_global_data : public Ref,
                          public packaged_config,
                          public config_tables,
                          public player_data,
                          public local_database,
                          public friend_tables {
public:
    class_global_data() : friend_tables(m_database, user_data) {}

    // Opens the database and loads the packaged configuration and the settings. Again after a database problem.
    void init();
    // Hands on the host's answers. Every scene's update calls it.
    void update();

    // Identity.
    struct_lobby_base_info lobby_base_info;
    struct_lobby_base_info get_lobby_base_info2() const { return lobby_base_info; }
    const std::string& get_client_serial();
    // The outputs stay as they were when neither the database nor the packaged configuration has an address.
    void get_lobby_address(std::string& address, int& port);

    // What the login server has said.
    int min_version = 0, newest_version = 0, checking_version = 0;
    std::uint32_t login_type_mask = 0, module_mask = 0, pay_mask = 0;
    std::int64_t logon_server_time = 0, logon_local_time = 0;
    std::int64_t get_server_time() const;

    bool review_mode = false;
    bool is_SARFT() const { return review_mode; }
    bool is_full_version() const { return have_right(right_bit::full_version) && !review_mode; }
    bool is_newest_version() const { return version >= newest_version; }
    bool is_frace_update() const { return version > min_version; }
    bool is_checking_version() const;
    bool is_test_version();

    // All of these module_bit values are set.
    bool have_module(std::uint32_t bits) const { return (module_mask & bits) == bits; }
    bool have_module_phone() const { return have_module(module_bit::phone); }
    bool have_module_bind_wechat() const { return have_module(module_bit::bind_wechat); }
    bool have_module_share_wechat() const { return have_module(module_bit::share_wechat); }
    bool have_module_bulge() const { return have_module(module_bit::bugle); }
    bool have_module_friend_system() const { return have_module(module_bit::friend_system); }
    bool have_module_shop() const { return have_module(module_bit::shop); }
    bool is_have_notice() const { return have_module(module_bit::notice); }
    bool have_module_sign() const { return have_module(module_bit::sign_in); }
    bool have_module_customer() const { return have_module(module_bit::customer); }
    bool have_module_update() const { return have_module(module_bit::update); }
    bool have_module_push_message() const { return have_module(module_bit::push_message); }
    bool have_module_vip() const { return have_module(module_bit::vip); }
    bool have_module_first_shop() const { return have_module(module_bit::first_shop); }
    bool have_module_beans_shop() const { return have_module(module_bit::shop | module_bit::beans_shop); }
    bool have_module_redpacket() const { return have_module(module_bit::red_packet); }
    bool have_module_guide() const { return have_module(module_bit::guide); }
    bool have_module_auto_luck() const { return have_module(module_bit::daily_luck_wheel); }
    bool have_module_prop_shop() const { return have_module(module_bit::shop | module_bit::prop_shop); }

    bool check_have_register_login() const { return login_type_mask & logon_bit::guest; }
    bool check_have_account_login() const { return login_type_mask & logon_bit::account; }
    bool check_have_phone_login() const { return login_type_mask & logon_bit::phone; }
    bool check_have_wechat_login() const { return login_type_mask & logon_bit::wechat; }
    bool check_have_channel_login() const { return login_type_mask & logon_bit::channel; }
    int get_login_type_count() const;

    // The hundreds of a room id, within 0 to 900.
    static int get_site_type(int level);

    // Addresses. The session's values go in unencoded; an id that the URL table lacks gives an empty text. For outside
    // code the secrets (the password, its MD5, the session and the device id) stay as the pattern has them, to be
    // filled in alone once the address goes to one of the operator's hosts.
    enum class url_fill { all, all_but_secrets, secrets_only };
    std::string make_url(int id);
    std::string make_url(std::string pattern, url_fill fill = url_fill::all);
    std::string get_manualpay_address(url_fill fill = url_fill::all);
    std::string get_feedback_address(url_fill fill = url_fill::all);
    // Whether the address leads to a host and port that the URL table, the archives, config.xml or operator.json
    // name. Nothing that outside code can write, such as a setting, counts.
    bool is_operator_address(const std::string& url);
    // Whether the address leads to one of the services that operator.json names for games, read as the transfer and a
    // server read it: the same scheme, host and port, and a path below the service's.
    static bool is_game_service(const std::string& url);
    std::string get_serverterms_address();  // its placeholders unfilled

    // Reloads the money, props and statuses from the web service, then calls update_user_data.
    void request_user_data();
    // A reply that a later reading's reply has overtaken changes nothing.
    void on_http_user_data(const HttpResponse& response, request_purpose::number reading);
    // Every reading of the player's money from a server, this store's reloads and a panel's balances alike: replies
    // come in any order, and older figures must never replace newer ones.
    request_purpose money_readings;

    // Settings. The volumes are stored only by save.
    float get_music_volume() const { return m_music_volume; }
    float get_effects_volume() const { return m_effects_volume; }
    void set_music_volume(float volume);
    void set_effects_volume(float volume);
    void save();
    int get_bool_shake() const { return m_bool_shake; }
    int get_bool_hide_talk() const { return m_bool_hide_talk; }
    int get_bool_down_head();
    void set_bool_shake(int value);
    void set_bool_hide_talk(int value);
    void set_bool_down_head(int value);
    int get_auth_kind();
    void set_auth_kind(int kind);
    void mask_first_logon_today();
    bool is_first_logon_today();

    // Kept for this run only.
    bool get_auto_logon() const { return m_auto_logon; }
    void set_auto_logon(bool on) { m_auto_logon = on; }
    const std::string& get_wechat_code() const { return m_wechat_code; }
    void set_wechat_code(const std::string& code) { m_wechat_code = code; }
    int get_push_id() const { return m_push_id; }
    void set_push_id(int id) { m_push_id = id; }
    bool get_last_game(int& group, int& kind) const;
    void set_last_game(int group, int kind);

    // The application fills it: closes the room and login connections and shows a new logon scene.
    Callback<> return_to_logon;
    void channel_change_account(const std::string& unused = {});

    // The user interface. Nothing here is owned, and each pointer reads as null once its object is gone.
    Point playground_offset;
    WeakRef<UIMiniGuess> mini_guess;
    int get_curr_scene() const { return m_curr_scene; }
    void set_curr_scene(int id) { m_curr_scene = id; }
    // Popups take numbers from this band, above everything that asked before; what is fixed above them (the
    // operator's gesture, the rains) lies beyond it. Each main layer starts the count anew.
    static constexpr int first_popup_zorder = 500, last_popup_zorder = 989;
    int get_global_zorder() { return m_global_zorder++; }
    void restart_global_zorder(int next) { m_global_zorder = next; }
    TouchGroup* get_main_layer() const { return m_main_layer; }
    void set_main_layer(const WeakRef<TouchGroup>& layer) {
        m_main_layer = layer;
        m_global_zorder = first_popup_zorder;
    }
    class_game_frame* get_game_frame() const { return m_game_frame; }
    void set_game_frame(const WeakRef<class_game_frame>& frame) { m_game_frame = frame; }
    Layout* get_mini_game_frame() const { return m_mini_game_frame; }
    void set_mini_game_frame(const WeakRef<Layout>& frame) { m_mini_game_frame = frame; }
    Layout* get_activity_frame() const { return m_activity_frame; }
    void set_activity_frame(const WeakRef<Layout>& frame) { m_activity_frame = frame; }
    Layout* get_luckwheel_frame() const { return m_luckwheel_frame; }
    void set_luckwheel_frame(const WeakRef<Layout>& frame) { m_luckwheel_frame = frame; }
    Layout* get_current_game_bugle() const { return m_current_game_bugle; }
    void set_current_game_bugle(const WeakRef<Layout>& strip) { m_current_game_bugle = strip; }
    Layout* get_current_game_friend() const { return m_current_game_friend; }
    void set_current_game_friend(const WeakRef<Layout>& panel) { m_current_game_friend = panel; }
    Layout* get_current_game_pay() const { return m_current_game_pay; }
    void set_current_game_pay(const WeakRef<Layout>& panel) { m_current_game_pay = panel; }
    void remove_webview_node();

    // Packages: games, the notice package, the hall's resources. The folders end in "/".
    static std::string get_game_download_path(int id);
    static std::string get_game_install_path(int id);
    static std::string get_game_package_path(int id);
    static std::string get_resources_package_name();
    static std::string get_http_res_file(const std::string& name);
    // 0 when it is not installed. A package that ships with the client is installed here, once.
    int get_local_game_version(int id);
    // Every game is a script game.
    static constexpr int script_language = 2;
    static int get_game_language(int /*id*/) { return script_language; }

    // Where the running package's modules and files are found. Each call replaces the previous folder.
    void set_curr_lua_path(const std::string& path);
    void set_curr_resource_path(const std::string& path);
    void clear_curr_resource_path();

private:
    void load_settings();
    void forget_manifests_on_first_run();
    void apply_beta_version();
    void install_packaged_game(int id);

    std::string m_client_serial, m_wechat_code, m_curr_resource_path, m_origin_lua_path;
    float m_music_volume = 0, m_effects_volume = 0;
    int m_bool_shake = 0, m_bool_hide_talk = 0;
    bool m_auto_logon = true;
    int m_push_id = 0, m_last_group_id = 0, m_last_kind_id = 0;
    int m_curr_scene = 0, m_global_zorder = 0;
    WeakRef<TouchGroup> m_main_layer;
    WeakRef<class_game_frame> m_game_frame;
    WeakRef<Layout> m_mini_game_frame, m_activity_frame, m_luckwheel_frame;
    WeakRef<Layout> m_current_game_bugle, m_current_game_friend, m_current_game_pay;
};

class_global_data* get_share_global_data();

}  // namespace hall
